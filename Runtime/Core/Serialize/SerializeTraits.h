/*
 * Connects a field's type to the calls a visitor receives. A visitor hands a value to
 * SerializeTraits<T>::Transfer, which calls back into it: basic values go to TransferBasicData,
 * strings and vectors to TransferSTLStyleArray, and classes to their own Transfer, which names
 * their fields one by one. Nested types repeat this until only basic values are left. The
 * constants beside each Transfer are known at compile time, so visitors can choose code by type.
 */
#pragma once
// How each transferable type reaches a visitor. A class type provides
//   static const char* GetTypeString();
//   template<class TransferFunction> void Transfer(TransferFunction&);
// Basic values, strings, vectors and pairs are handled here; modules add
// their own specializations for other containers.
#include "Runtime/Core/Memory/EngineString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Null marks a type as not basic. The match is on the exact type, so an enum does not count as its
// underlying integer and falls through to the class version.
template<class T> inline constexpr const char* kBasicTypeName = nullptr;
template<> inline constexpr const char* kBasicTypeName<bool> = "bool";
template<> inline constexpr const char* kBasicTypeName<char> = "char";
template<> inline constexpr const char* kBasicTypeName<std::int8_t> = "SInt8";
template<> inline constexpr const char* kBasicTypeName<std::uint8_t> = "UInt8";
template<> inline constexpr const char* kBasicTypeName<std::int16_t> = "SInt16";
template<> inline constexpr const char* kBasicTypeName<std::uint16_t> = "UInt16";
template<> inline constexpr const char* kBasicTypeName<std::int32_t> = "int";
template<> inline constexpr const char* kBasicTypeName<std::uint32_t> = "unsigned int";
template<> inline constexpr const char* kBasicTypeName<std::int64_t> = "SInt64";
template<> inline constexpr const char* kBasicTypeName<std::uint64_t> = "UInt64";
template<> inline constexpr const char* kBasicTypeName<float> = "float";
template<> inline constexpr const char* kBasicTypeName<double> = "double";

template<class T>
concept BasicTransferType = kBasicTypeName<T> != nullptr;

// kMinimumSize bounds element counts read from a stream before allocating;
// kMayHoldReferences lets the remap visitor skip plain data.
template<class T>
struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    // The order of the calls in the class's Transfer is the order of the fields in the stream.
    template<class TransferFunction> static void Transfer(T& data, TransferFunction& transfer) { data.Transfer(transfer); }
    static constexpr bool kIsBasic = false;
    // The fields of a class can't be inspected from here, so it is assumed to hold references; a
    // class of plain numbers is merely visited for nothing.
    static constexpr bool kMayHoldReferences = true;
    // The weakest useful bound, as the size of a class is unknown here: with 12 bytes left, at
    // most 12 elements can be accepted.
    static constexpr std::size_t kMinimumSize = 1;
};

template<BasicTransferType T>
struct SerializeTraits<T>
{
    static const char* GetTypeString() { return kBasicTypeName<T>; }
    template<class TransferFunction> static void Transfer(T& data, TransferFunction& transfer) { transfer.TransferBasicData(data); }
    static constexpr bool kIsBasic = true;
    static constexpr bool kMayHoldReferences = false;
    // With 8 bytes left in the stream, a claimed count of ints is cut to 8 / 4 = 2.
    static constexpr std::size_t kMinimumSize = sizeof(T);
};

// A string is an "Array" of "char" (meta flag 0x1) followed by alignment.
template<>
struct SerializeTraits<std::string>
{
    static const char* GetTypeString() { return "string"; }
    template<class TransferFunction> static void Transfer(std::string& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, 0x1);
        // Brings the next field back to a 4-byte boundary: "Enemy" takes 4 bytes of length, 5 of
        // text and 3 of padding.
        transfer.Align();
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    // An empty string is just its 32-bit length.
    static constexpr std::size_t kMinimumSize = 4;
};

// EngineString fields serialize like std::string: a 32-bit length, the
// bytes (zero bytes included) and padding to 4.
template<>
struct SerializeTraits<EngineString>
{
    static const char* GetTypeString() { return "string"; }
    template<class TransferFunction> static void Transfer(EngineString& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, 0x1);
        transfer.Align();
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};

template<class T>
struct SerializeTraits<std::vector<T>>
{
    static const char* GetTypeString() { return "vector"; }
    template<class TransferFunction> static void Transfer(std::vector<T>& data, TransferFunction& transfer)
    {
        // No Align is requested here, unlike for strings. A type that needs padding after a vector
        // of small elements has to call Align itself.
        transfer.TransferSTLStyleArray(data, 0);
    }
    static constexpr bool kIsBasic = false;
    // Follows the element type through any nesting, so a vector of vectors of int is skipped as a
    // whole.
    static constexpr bool kMayHoldReferences = SerializeTraits<T>::kMayHoldReferences;
    static constexpr std::size_t kMinimumSize = 4;
};

template<class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    template<class TransferFunction> static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences =
        SerializeTraits<First>::kMayHoldReferences || SerializeTraits<Second>::kMayHoldReferences;
    // A lower bound that leaves out padding: a pair of UInt8 and int counts as 1 + 4 = 5.
    static constexpr std::size_t kMinimumSize = SerializeTraits<First>::kMinimumSize + SerializeTraits<Second>::kMinimumSize;
};
