#pragma once
// The level statistics as a small panel on a canvas: the level's totals and a line chart of its
// income per game minute (the last kMinutesShown minutes), drawn as canvas pictures.
#include "LevelStatistics.h"

#include <engine/core/Ref.h>

#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace App {

class StatisticsPanel {
public:
    static constexpr size_t kMinutesShown = 30;
    static constexpr glm::vec2 kChartSize{800.f, 420.f};

    // The chart's points in its own canvas units, origin bottom left: one a minute, evenly
    // spread across the width, income scaled to the height by the best minute.
    static std::vector<glm::vec2> ChartPoints(const std::vector<LevelTally>& minutes);

    ~StatisticsPanel() { Close(); }
    void Open(Engine::Canvas& canvas, const std::string& level, const LevelStatisticsRecord& record);
    void Close();
    bool IsOpen() const { return static_cast<bool>(_root); }
    Engine::GameObject* Root() const { return _root.Get(); }

private:
    Engine::Ref<Engine::GameObject> _root;
};

} // namespace App
