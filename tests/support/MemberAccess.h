#pragma once
// White-box access for tests: reads, writes and calls a class's private and protected members
// without the class naming its tests as friends.
//
// Access is not checked on the names of an explicit template instantiation, so instantiating
// MemberBinding with the address of a private member hands that address to a tag's friend
// function; tests then reach the member through the tag:
//   namespace kv { namespace test {
//   KV_TEST_ACCESS(Table_curBet, &TableRound::curBet, MemberOf<TableRound, int>);
//   }}
//   kv::test::member<kv::test::Table_curBet>(round) = 5;
// Each tag is declared once in the whole test program, in one source file (an explicit
// instantiation may appear only once), inside namespace kv::test; a fixture header declares
// its probe and that file defines it.

namespace kv {
namespace test {

/// Pointer to a `Type` member of `Class`: a field (an array keeps its bounds) or, with a
/// function type such as `int(int) const`, a member function.
template <typename Class, typename Type> using MemberOf = Type Class::*;

/// Hands `Pointer` to the friend function memberPointer(Tag) that the tag declares.
template <typename Tag, typename Tag::type Pointer> struct MemberBinding {
    friend typename Tag::type memberPointer(Tag) { return Pointer; }
};

/// The field that `Tag` names, of `object`.
template <typename Tag, typename Object> auto& member(Object* object) { return object->*memberPointer(Tag{}); }

/// Calls the member function that `Tag` names on `object`.
template <typename Tag, typename Object, typename... Args> decltype(auto) call(Object* object, Args&&... args) {
    return (object->*memberPointer(Tag{}))(static_cast<Args&&>(args)...);
}

/// What `Tag` names as it is: a static member function or field's address.
template <typename Tag> typename Tag::type address() { return memberPointer(Tag{}); }

}  // namespace test
}  // namespace kv

/// Declares the tag TAG for ADDRESS (`&Class::member`) whose pointer type is the rest of the
/// arguments, and binds it. Used inside namespace kv::test, once per tag in a test program.
#define KV_TEST_ACCESS(TAG, ADDRESS, ...)                                                                              \
    struct TAG {                                                                                                       \
        using type = __VA_ARGS__;                                                                                      \
        friend type memberPointer(TAG);                                                                                \
    };                                                                                                                 \
    template struct MemberBinding<TAG, ADDRESS>
