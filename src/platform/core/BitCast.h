// Reinterprets the bits of a value as another type of the same size: std::bit_cast where the standard
// library has it, else the compiler's builtin that it is made of (the web build's library lacks it).
#pragma once
#include <bit>
#include <type_traits>

namespace deepshaft
{
template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To bitCast(const From& from) noexcept
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}
} // namespace deepshaft
