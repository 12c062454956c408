/*
 * Holds a plain colour value that starts as opaque white, compares exactly, and describes its four
 * components under one-letter keys.
 */
#pragma once

namespace Platform {

/// A linear RGBA colour, components in 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    template <class Fields>
    static void DescribeFields(Fields& f) {
        f.Add("r", &Color::r);
        f.Add("g", &Color::g);
        f.Add("b", &Color::b);
        f.Add("a", &Color::a);
    }
};

}  // namespace Platform
