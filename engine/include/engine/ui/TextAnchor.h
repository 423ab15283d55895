#pragma once
// Where a block of text sits against its box or point, and how its lines line up.

namespace Engine {

template <class E> struct EnumRange;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

template <> struct EnumRange<TextAnchor> {
    static constexpr TextAnchor first = TextAnchor::UpperLeft, last = TextAnchor::LowerRight;
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

template <> struct EnumRange<TextAlignment> {
    static constexpr TextAlignment first = TextAlignment::Left, last = TextAlignment::Right;
};

} // namespace Engine
