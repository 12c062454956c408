#pragma once

#include <optional>
#include <string>

namespace Platform {

/// The readable name of a type from its mangled (Itanium ABI) name, as `std::type_info::name()`
/// gives it: "Platform::SceneObject", "std::vector<int, std::allocator<int> >". Covers what
/// names engine objects and their kinds: namespaces and classes (anonymous namespaces too),
/// templates with type, integer and flag arguments, pointers, references, const and the standard
/// library's abbreviations, spelt as the toolchains' `abi::__cxa_demangle` spells them. Anything
/// else (functions, lambdas, member pointers) gives nothing. A demangler of its own because the
/// C++ library's is the largest single piece of the browser's program.
std::optional<std::string> DemangleTypeName(const char* mangled);

}  // namespace Platform
