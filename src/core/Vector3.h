#pragma once
// The program's one set of 3D vector arithmetic, for every type of three
// components X, Y and Z: points and vectors of block space as the files
// hold them (model's TXYZPoint, in double) and the scene's vectors (float).
// Each operation works component by component in the precision of the
// type, in the order written here, so that a result does not depend on
// which part of the program computed it.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <type_traits>

namespace qv {

template <class V>
concept CVector3 = requires(const V& v)
{
    v.X;
    v.Y;
    v.Z;
    requires std::floating_point<std::remove_cvref_t<decltype(v.X)>>;
};

template <CVector3 V> using TComponentOf = std::remove_cvref_t<decltype(V::X)>;

template <CVector3 V> constexpr V Add(const V& a, const V& b) { return V{a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
template <CVector3 V> constexpr V Sub(const V& a, const V& b) { return V{a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
template <CVector3 V> constexpr V Negated(const V& a) { return V{-a.X, -a.Y, -a.Z}; }
// a times k, with k taken in the precision of the vector.
template <CVector3 V> constexpr V Scale(const V& a, TComponentOf<V> k) { return V{a.X * k, a.Y * k, a.Z * k}; }
template <CVector3 V> constexpr TComponentOf<V> Dot(const V& a, const V& b)
{
    return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}
template <CVector3 V> constexpr V Cross(const V& a, const V& b)
{
    return V{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
template <CVector3 V> TComponentOf<V> Length(const V& a) { return std::sqrt(Dot(a, a)); }
template <CVector3 V> TComponentOf<V> Distance(const V& a, const V& b) { return Length(Sub(a, b)); }
template <CVector3 V> bool IsFinite(const V& a)
{
    return std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(a.Z);
}
// The unit vector along a; a zero vector stays zero.
template <CVector3 V> V Normalized(const V& a)
{
    const TComponentOf<V> l = Length(a);
    return l > 0 ? Scale(a, TComponentOf<V>(1) / l) : a;
}
// The largest absolute component.
template <CVector3 V> TComponentOf<V> MaxAbs(const V& a)
{
    return std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(a.Z)});
}

} // namespace qv
