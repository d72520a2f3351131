#pragma once
// Reads a layout file into a node tree and binds it to its owner.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace kv {

class MemberAssigner;
class MenuItem;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
class NodeLoaderListener;
class SelectorResolver;
struct LayoutElement;

/// Reads a layout file (XML, docs/layout-format.md) into a node tree. Sprite sheets named by
/// the file are loaded first; each <node> is made by the loader registered for its `class`
/// (when registered) or its `kind`; children go into their parent in file order. Once the
/// whole tree is built, `member` and `selector` attributes are bound with the document root
/// as target, asking in turn the root itself (when it is a MemberAssigner/SelectorResolver),
/// the reader's extra assigner/resolver and the owner; then every node of the tree that is a
/// NodeLoaderListener gets onNodeLoaded (children first, root last), and the reader's extra
/// listener last.
///
/// An unknown member or selector leaves that node unbound or that button without an action;
/// an unknown attribute is ignored; both with a diagnostic. A malformed file (bad XML, wrong
/// root element or version, no single root node, unknown kind, malformed value) gives no node
/// and a diagnostic. Diagnostics ("<file>:<line>: ...") go to LayoutLog and getDiagnostics().
/// Retains its library; the assigner, resolver, listener and owner are not owned. Main thread.
class LayoutReader : public Ref {
public:
    LayoutReader(NodeLoaderLibrary* library, MemberAssigner* assigner = nullptr, SelectorResolver* resolver = nullptr,
                 NodeLoaderListener* listener = nullptr);
    ~LayoutReader() override;
    /// A new autoreleased reader.
    static LayoutReader* create(NodeLoaderLibrary* library, MemberAssigner* assigner = nullptr,
                                SelectorResolver* resolver = nullptr, NodeLoaderListener* listener = nullptr);

    /// Reads "<name>.layout" (found through FileUtils). Returns the root node (autoreleased),
    /// nullptr when the file is missing or malformed.
    Node* readNodeGraphFromFile(const std::string& name, Ref* owner = nullptr);
    /// Same from the text of a layout; `label` names it in diagnostics.
    Node* readNodeGraphFromString(const std::string& xml, Ref* owner = nullptr, const std::string& label = "layout");

    /// The owner of the read in progress (or of the last one).
    Ref* getOwner() const { return m_owner; }
    /// The document root of the read in progress (nullptr until it is made).
    Node* getRoot() const { return m_root; }
    /// The element whose node is being made (for loaders' createNode).
    const LayoutElement* currentElement() const { return m_current; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return m_library; }
    /// Diagnostics of the last read.
    const std::vector<std::string>& getDiagnostics() const { return m_diagnostics; }

    // Attribute readers for loaders: true when present and well formed (out set); a present
    // but malformed value sets *ok = false and reports it.
    bool readString(const LayoutElement& e, const char* name, std::string* out);
    bool readFloat(const LayoutElement& e, const char* name, float* out, bool* ok);
    bool readInt(const LayoutElement& e, const char* name, int* out, int min, int max, bool* ok);
    bool readBool(const LayoutElement& e, const char* name, bool* out, bool* ok);
    bool readVec2(const LayoutElement& e, const char* name, Vec2* out, bool* ok);
    bool readSize(const LayoutElement& e, const char* name, Size* out, bool* ok);
    bool readColor(const LayoutElement& e, const char* name, Color3B* out, bool* ok);
    /// Reports a problem at the element's line (the read goes on).
    void warn(const LayoutElement& e, const std::string& message);

private:
    struct Binding {
        Node* node;
        std::string name;
        int line;
    };
    Node* readText(const std::string& xml, Ref* owner);
    bool parse(const std::string& xml, LayoutElement* root, std::vector<std::pair<std::string, std::string>>* sheets);
    Node* build(const LayoutElement& e, Node* parent);
    void bind();
    void notifyLoaded(Node* node);
    void report(int line, const std::string& message);
    bool readNumbers(const LayoutElement& e, const char* name, int count, float* out, bool* ok);

    NodeLoaderLibrary* m_library;
    MemberAssigner* m_assigner;
    SelectorResolver* m_resolver;
    NodeLoaderListener* m_listener;
    Ref* m_owner = nullptr;
    Node* m_root = nullptr;
    const LayoutElement* m_current = nullptr;
    std::string m_label;
    bool m_failed = false;
    std::vector<std::string> m_diagnostics;
    std::vector<Binding> m_members, m_selectors;
    std::map<Node*, NodeLoader*> m_loaderOf;
};

}  // namespace kv
