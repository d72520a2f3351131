#pragma once
// The interface that binds the members a layout names to fields.

namespace kv {

class Node;
class Ref;

/// Binds the members named in a layout to fields. Screens implement it; the reader asks with
/// the document root as `target`. Return true when the name is one of the screen's members
/// (also when its kind was wrong and the field was left empty), false otherwise.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    virtual bool onAssignMember(Ref* target, const char* name, Node* node) = 0;
};

}  // namespace kv
