/*
 * Builds a panel of canvas objects from one level record, and removes it by destroying the root
 * object that everything hangs from. Open writes the texts and axes, ChartPoints turns the incomes
 * into positions, and Line strings small square pictures along them. The panel is a snapshot: a
 * record that changes later shows only after another Open.
 */
#include "StatisticsPanel.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace App {

namespace {

constexpr glm::vec2 kPanelSize{920.f, 760.f};
// Dots are wider than their spacing, 7 against 6, so neighbours overlap along a level stretch and
// read as an unbroken line.
constexpr float kDotSpacing = 6.f, kDot = 7.f, kMarker = 16.f;
const Engine::Color kBackground{0.08f, 0.1f, 0.14f, 0.92f};
const Engine::Color kAxis{0.6f, 0.64f, 0.7f, 1.f};
const Engine::Color kLine{1.f, 0.84f, 0.2f, 1.f};

// A rectangle of the panel, placed by its lower-left corner in the panel's units from its own
// lower-left corner.
Engine::GameObject* Box(Engine::GameObject& parent, const char* name, glm::vec2 corner, glm::vec2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent.transform());
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // With both anchors on the parent's lower-left corner, the anchored position is a plain offset
    // from it and SizeDelta is the full size.
    rect->AnchorMin({0.f, 0.f});
    rect->AnchorMax({0.f, 0.f});
    rect->Pivot({0.f, 0.f});
    rect->AnchoredPosition(corner);
    rect->SizeDelta(size);
    return object;
}

void Fill(Engine::GameObject& object, Engine::Color color) {
    auto* image = object.AddComponent<Engine::Image>();
    image->Color(color);
    image->RaycastTarget(false);
}

void Write(Engine::GameObject& parent, const std::string& text, glm::vec2 corner, int size) {
    // The box keeps the same margin on the right as on the left: a corner at x 40 gives a width of
    // 920 - 80 = 840.
    Engine::GameObject* line = Box(parent, "Text", corner, {kPanelSize.x - 2 * corner.x, size * 1.4f});
    auto* label = line->AddComponent<Engine::Text>();
    label->SetText(text);
    label->FontSize(size);
    label->Color({1.f, 1.f, 1.f, 1.f});
    label->Alignment(Engine::TextAnchor::MiddleLeft);
    label->RaycastTarget(false);
}

std::string Totals(const LevelTally& t) {
    return "Served " + std::to_string(t.served) + "   Missed " + std::to_string(t.missed) + "   Joker " +
           std::to_string(t.takenByJoker);
}

std::string Money(const LevelTally& t) {
    return "Income " + std::to_string(t.income) + "   Spending " + std::to_string(t.spending);
}

// The line through the points, as dots a few units apart.
void Line(Engine::GameObject& chart, const std::vector<glm::vec2>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[i + 1];
        // Rounding up keeps the gap within kDotSpacing: 26 units give 5 dots, 5.2 apart. The
        // minimum of one keeps the division below valid when two points coincide.
        const int dots = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kDotSpacing)));
        // The end point gets no dot here, as the next segment starts on it and the last one ends
        // under a marker.
        for (int d = 0; d < dots; ++d) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(d) / dots);
            Fill(*Box(chart, "Dot", p - glm::vec2(kDot / 2), {kDot, kDot}), kLine);
        }
    }
    // A single point has no segment, so its marker is all that shows.
    for (glm::vec2 p : points)
        Fill(*Box(chart, "Point", p - glm::vec2(kMarker / 2), {kMarker, kMarker}), kLine);
}

} // namespace

std::vector<glm::vec2> StatisticsPanel::ChartPoints(const std::vector<LevelTally>& minutes) {
    // 45 minutes start at index 15. The comparison comes first because the unsigned subtraction
    // would wrap on a shorter record.
    const size_t first = minutes.size() > kMinutesShown ? minutes.size() - kMinutesShown : 0;
    const size_t count = minutes.size() - first;
    // Starting at 1 keeps the divisor positive when no minute earned anything.
    int64_t best = 1;
    for (size_t i = first; i < minutes.size(); ++i)
        best = std::max(best, minutes[i].income);
    std::vector<glm::vec2> points;
    for (size_t i = 0; i < count; ++i) {
        // One minute alone sits in the middle, which also avoids dividing by zero. Five minutes
        // land at x 0, 200, 400, 600 and 800.
        const float x = count == 1 ? kChartSize.x / 2 : kChartSize.x * static_cast<float>(i) / (count - 1);
        // Within the chart whatever the record holds: the line is drawn as dots along its length.
        const float share = static_cast<float>(minutes[first + i].income) / static_cast<float>(best);
        // With a best of 200, an income of 50 is a share of 0.25 and a height of 105; a negative
        // income lies on the axis.
        const float y = kChartSize.y * std::clamp(share, 0.f, 1.f);
        points.emplace_back(x, y);
    }
    return points;
}

void StatisticsPanel::Open(Engine::Canvas& canvas, const std::string& level,
                           const LevelStatisticsRecord& record) {
    // Opening again replaces the panel, so one object holds at most one panel.
    Close();
    Engine::GameObject* root = Engine::GameObject::Create("StatisticsPanel", &canvas.transform());
    auto* rect = root->AddComponent<Engine::RectTransform>();
    rect->SizeDelta(kPanelSize);
    Fill(*root, kBackground);
    _root = root;

    const auto minutes = static_cast<long long>(std::floor(record.seconds / LevelStatistics::kMinute));
    Write(*root, level + ": " + std::to_string(minutes) + " min played", {40.f, kPanelSize.y - 80.f}, 44);
    Write(*root, Totals(record.total), {40.f, kPanelSize.y - 140.f}, 34);
    Write(*root, Money(record.total), {40.f, kPanelSize.y - 190.f}, 34);
    Write(*root, "Income per minute", {40.f, kPanelSize.y - 250.f}, 30);

    // The chart is centred, 60 units from each side, and its top at 460 stays below the caption at
    // 510.
    const glm::vec2 corner{(kPanelSize.x - kChartSize.x) / 2, 40.f};
    Engine::GameObject* chart = Box(*root, "Chart", corner, kChartSize);
    // The axes lie just outside the chart's area and meet at its lower-left corner.
    Fill(*Box(*chart, "AxisX", {0.f, -3.f}, {kChartSize.x, 3.f}), kAxis);
    Fill(*Box(*chart, "AxisY", {-3.f, -3.f}, {3.f, kChartSize.y + 3.f}), kAxis);
    Line(*chart, ChartPoints(record.minutes));
}

void StatisticsPanel::Close() {
    // Without a live panel there is nothing to destroy, so Close may be called repeatedly, as the
    // destructor does after an explicit one.
    if (Engine::GameObject* root = _root.Get()) Engine::Destroy(root);
    _root = nullptr;
}

} // namespace App
