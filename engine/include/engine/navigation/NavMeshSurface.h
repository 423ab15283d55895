#pragma once
// Marks walkable floor for the navigation mesh: the top of a box of `size` around `center` in
// its object's space (following the object's position, rotation and scale). The mesh is built
// at the finest cell size and height of the scene's active surfaces.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;

class NavMeshSurface final : public Component {
public:
    glm::vec3 Center() const { return _center; }
    void Center(const glm::vec3& center) { _center = center; }
    glm::vec3 Size() const { return _size; }
    void Size(const glm::vec3& size) { _size = size; }
    // The build's horizontal and vertical resolution; positive (ArgumentException otherwise).
    float CellSize() const { return _cellSize; }
    void CellSize(float size);
    float CellHeight() const { return _cellHeight; }
    void CellHeight(float height);

    static constexpr float kDefaultCellSize = 0.1f;
    static constexpr float kDefaultCellHeight = 0.05f;

    static void Reflect(TypeBuilder<NavMeshSurface>& t);

protected:
    void Awake() override;

private:
    glm::vec3 _center{0.f};
    glm::vec3 _size{1.f};
    float _cellSize = kDefaultCellSize;
    float _cellHeight = kDefaultCellHeight;
};

} // namespace Engine
