#include <cxxabi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/demangle.hpp"

using namespace Platform;

namespace Outer::Inner {
struct Plain {};
template <class... T>
struct Pack {};
template <int N, bool Flag, unsigned long Size>
struct Numbers {};
enum class Kind { A };
}  // namespace Outer::Inner

namespace {
struct Hidden {};
template <class A, class B>
struct Pair {};
}  // namespace

template <class T>
struct Top {};

namespace {

std::string SystemDemangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string();
}

// Spelt as the C++ library's own demangler spells them, for the kinds of types that name engine
// objects: repeated parts (the ABI's back references), standard library templates, packs,
// numbers and flags as arguments, anonymous namespaces, pointers and const.
TEST(DemangleTypeName, AgreesWithTheSystemDemangler) {
    const std::type_info* types[] = {
        &typeid(int),
        &typeid(unsigned long long),
        &typeid(Outer::Inner::Plain),
        &typeid(Outer::Inner::Kind),
        &typeid(Top<int>),
        &typeid(Top<Outer::Inner::Plain>),
        &typeid(Top<Top<Outer::Inner::Plain>>),
        &typeid(Hidden),
        &typeid(Pair<Hidden, Hidden>),
        &typeid(Pair<Outer::Inner::Plain, Top<Outer::Inner::Plain>>),
        &typeid(Outer::Inner::Pack<>),
        &typeid(Outer::Inner::Pack<int, Outer::Inner::Plain, Outer::Inner::Plain>),
        &typeid(Outer::Inner::Numbers<-3, true, 12>),
        &typeid(Outer::Inner::Numbers<0, false, 0>),
        &typeid(std::string),
        &typeid(std::vector<std::string>),
        &typeid(std::map<std::string, std::vector<Outer::Inner::Plain*>>),
        &typeid(std::array<int, 3>),
        &typeid(std::shared_ptr<const Outer::Inner::Plain>),
        &typeid(Top<const char*>),
        &typeid(Top<char* const>),
        &typeid(Pair<Top<int&>, Top<int&&>>),
        &typeid(Top<const Outer::Inner::Plain*>),
        &typeid(Pair<char32_t, char16_t>),
    };
    for (const std::type_info* type : types) {
        std::string expected = SystemDemangle(type->name());
        ASSERT_FALSE(expected.empty()) << type->name();
        EXPECT_EQ(DemangleTypeName(type->name()).value_or("(nothing)"), expected) << type->name();
    }
}

TEST(DemangleTypeName, GivesNothingForWhatItDoesNotRead) {
    auto lambda = [] {};
    const char* refused[] = {
        typeid(lambda).name(),          // a local name
        typeid(void (*)(int)).name(),   // a function type
        typeid(int Hidden::*).name(),   // a member pointer
        typeid(int[3]).name(),          // an array
        typeid(std::nullptr_t).name(),  // spelt differently by the two toolchains' demanglers
        "",
        "N3FooE3Bar",
        "N3FooIE",
        "S_",
        "S9_",
        "9Short",
        "N3FooILi3E",
        "N3Foo999999999999999999999E",
        "Z",
    };
    for (const char* mangled : refused)
        EXPECT_FALSE(DemangleTypeName(mangled).has_value()) << mangled;
    EXPECT_FALSE(DemangleTypeName(nullptr).has_value());
}

}  // namespace
