/*
 * Turns layout XML into a node tree and binds it to its screen. Both public read calls set the
 * label, clear the old diagnostics and end in readText, which parses the XML into LayoutElements,
 * loads the sprite sheets, builds the nodes through the library's loaders and then runs the hooks.
 * Member and selector names are collected while building and resolved once the whole tree exists.
 * A failure in parsing or building makes the result null, whereas an unbound name is only
 * reported. The state of a load lives in the reader's members, so one reader can run only one load
 * at a time.
 */
#include "engine/layout/LayoutReader.h"

#include <cerrno>
#include <cstdlib>
#include <new>
#include <tinyxml2.h>

#include "engine/base/FileUtils.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutLog.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/NodeLoaderListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kv {
namespace {

constexpr const char* kExtension = ".layout";

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first so that the unsigned subtraction cannot wrap when the name is
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every number of "a,b,c" (blanks allowed around them); false when malformed.
bool parseNumbers(const std::string& text, int count, float* out) {
    // For "10, 20" and a count of 2, strtof reads 10 and stops at the comma, which is stepped
    // over; the next strtof skips the blank itself, reads 20 and ends on the terminator. Numbers
    // read before a failure stay in out.
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        // strtof leaves errno alone on success, so an old ERANGE would otherwise fail a good
        // number.
        errno = 0;
        float v = std::strtof(p, &end);
        if (end == p || errno == ERANGE) return false;
        out[i] = v;
        p = end;
        while (*p == ' ') ++p;
        if (i + 1 < count) {
            if (*p != ',') return false;
            ++p;
        }
    }
    // Left-over text fails too: "1,2,3" is malformed when two numbers are wanted.
    return *p == '\0';
}

}  // namespace

LayoutReader::LayoutReader(NodeLoaderLibrary* library, MemberAssigner* assigner, SelectorResolver* resolver,
                           NodeLoaderListener* listener)
    : m_library(library), m_assigner(assigner), m_resolver(resolver), m_listener(listener) {
    // Only the library is retained; the assigner, resolver and listener are plain pointers that
    // must stay valid while the reader loads.
    if (m_library) m_library->retain();
}

LayoutReader::~LayoutReader() {
    if (m_library) m_library->release();
}

LayoutReader* LayoutReader::create(NodeLoaderLibrary* library, MemberAssigner* assigner, SelectorResolver* resolver,
                                   NodeLoaderListener* listener) {
    LayoutReader* r = new (std::nothrow) LayoutReader(library, assigner, resolver, listener);
    if (r) r->autorelease();
    return r;
}

void LayoutReader::report(int line, const std::string& message) {
    // Gives "menu.layout:12: message"; a line of 0 means no place is known and is left out.
    std::string text = m_label + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
    m_diagnostics.push_back(text);
    LayoutLog::report(text);
}

void LayoutReader::warn(const LayoutElement& e, const std::string& message) { report(e.line, message); }

Node* LayoutReader::readNodeGraphFromFile(const std::string& name, Ref* owner) {
    // "menu" and "menu.layout" name the same file.
    std::string file = endsWith(name, kExtension) ? name : name + kExtension;
    m_diagnostics.clear();
    m_label = file;
    std::string path = FileUtils::shared().fullPathForFilename(file);
    if (path.empty()) {
        report(0, "layout file not found");
        return nullptr;
    }
    std::string text = FileUtils::shared().getStringFromFile(path);
    if (text.empty()) {
        report(0, "layout file is empty or unreadable");
        return nullptr;
    }
    return readText(text, owner);
}

// Copies the document into root and sheets, so nothing points into the XML once this returns. Each
// false return has reported its reason, and no node has been made by then.
bool LayoutReader::parse(const std::string& xml, LayoutElement* root,
                         std::vector<std::pair<std::string, std::string>>* sheets) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        report(doc.ErrorLineNum(), std::string("not a layout file: ") + doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* top = doc.RootElement();
    if (!top || std::string(top->Name()) != "layout") {
        report(top ? top->GetLineNum() : 0, "the root element must be <layout>");
        return false;
    }
    const char* version = top->Attribute("version");
    // A missing version is accepted; one that is present must be exactly "1".
    if (version && std::string(version) != "1") {
        report(top->GetLineNum(), std::string("unsupported layout version ") + version);
        return false;
    }
    const tinyxml2::XMLElement* rootNode = nullptr;
    for (const tinyxml2::XMLElement* child = top->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::string tag = child->Name();
        if (tag == "sheet") {
            const char* plist = child->Attribute("plist");
            if (!plist || !*plist) {
                report(child->GetLineNum(), "<sheet> without plist");
                return false;
            }
            const char* texture = child->Attribute("texture");
            sheets->emplace_back(plist, texture ? texture : "");
        } else if (tag == "node") {
            if (rootNode) {
                report(child->GetLineNum(), "a layout has exactly one root <node>");
                return false;
            }
            rootNode = child;
        } else {
            report(child->GetLineNum(), "unknown element <" + tag + "> ignored");
        }
    }
    if (!rootNode) {
        report(top->GetLineNum(), "no root <node>");
        return false;
    }
    // Depth-first copy of the <node> elements.
    struct Frame {
        const tinyxml2::XMLElement* xml;
        LayoutElement* out;
    };
    // An explicit stack replaces recursion. The order of popping does not matter, since each frame
    // fills its own element.
    std::vector<Frame> stack{{rootNode, root}};
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        f.out->line = f.xml->GetLineNum();
        for (const tinyxml2::XMLAttribute* a = f.xml->FirstAttribute(); a; a = a->Next())
            f.out->attributes.emplace_back(a->Name(), a->Value());
        // All the child slots are made before any address is taken: growing the vector can move
        // its elements, which would leave pointers on the stack dangling.
        for (const tinyxml2::XMLElement* c = f.xml->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (std::string(c->Name()) != "node") {
                report(c->GetLineNum(), std::string("unknown element <") + c->Name() + "> ignored");
                continue;
            }
            f.out->children.emplace_back();
        }
        size_t i = 0;
        // Has to skip the same elements as the loop above, to keep i in step with the slots. For
        // the children node, foo, node there are two slots, and the nodes get 0 and 1.
        for (const tinyxml2::XMLElement* c = f.xml->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (std::string(c->Name()) != "node") continue;
            stack.push_back({c, &f.out->children[i++]});
        }
    }
    return true;
}

Node* LayoutReader::readNodeGraphFromString(const std::string& xml, Ref* owner, const std::string& label) {
    m_diagnostics.clear();
    m_label = label;
    return readText(xml, owner);
}

Node* LayoutReader::readText(const std::string& xml, Ref* owner) {
    m_owner = owner;
    m_root = nullptr;
    m_failed = false;
    m_members.clear();
    m_selectors.clear();
    m_loaderOf.clear();
    if (!m_library) {
        report(0, "no node loader library");
        return nullptr;
    }

    LayoutElement rootElement;
    std::vector<std::pair<std::string, std::string>> sheets;
    if (!parse(xml, &rootElement, &sheets)) return nullptr;
    // Comes before build() so that the frames are already requested from the shared cache when the
    // loaders run.
    for (const auto& sheet : sheets) SpriteFrameCache::shared().addSpriteFramesWithFile(sheet.first, sheet.second);

    Node* root = build(rootElement, nullptr);
    // It points into rootElement, which dies with this function.
    m_current = nullptr;
    // A failed child leaves root non-null, so the flag has to be tested as well.
    if (!root || m_failed) {
        report(0, "layout not loaded");
        m_root = nullptr;
        m_members.clear();
        m_selectors.clear();
        m_loaderOf.clear();
        return nullptr;
    }
    // Keep the tree alive through the binding hooks, whatever they do.
    root->retain();
    bind();
    notifyLoaded(root);
    // A root that is itself the listener was already told by notifyLoaded, so this avoids a second
    // call.
    if (m_listener && dynamic_cast<NodeLoaderListener*>(root) != m_listener) {
        auto it = m_loaderOf.find(root);
        m_listener->onNodeLoaded(root, it == m_loaderOf.end() ? nullptr : it->second);
    }
    m_members.clear();
    m_selectors.clear();
    m_loaderOf.clear();
    // Balances the retain above, but later, so the caller still has time to retain the root.
    root->autorelease();
    return root;
}

// Makes the node of one element, adds it to its parent and recurses into the children. Null always
// comes with m_failed set, but a node that is returned may also belong to a failed load.
Node* LayoutReader::build(const LayoutElement& e, Node* parent) {
    std::string kind = e.get("kind");
    std::string cls = e.get("class");
    NodeLoader* loader = nullptr;
    // The class decides when it has a loader, and kind is then not needed. Otherwise kind is the
    // fallback: an unknown class with kind="Layer" is warned about and made as a Layer.
    if (!cls.empty()) {
        loader = m_library->getNodeLoader(cls);
        if (!loader) warn(e, "class \"" + cls + "\" has no loader; made as " + (kind.empty() ? "?" : kind));
    }
    if (!loader) {
        if (kind.empty()) {
            warn(e, "node without kind");
            m_failed = true;
            return nullptr;
        }
        loader = m_library->getNodeLoader(kind);
        if (!loader) {
            warn(e, "unknown kind \"" + kind + "\"");
            m_failed = true;
            return nullptr;
        }
    }
    // Set before createNode, because loaders fetch their attributes through currentElement().
    m_current = &e;
    Node* node = loader->createNode(parent, this);
    if (!node) {
        warn(e, std::string("cannot make the ") + loader->kindName());
        m_failed = true;
        return nullptr;
    }
    // Parents are made before their children, so the first node made is the root.
    if (!m_root) m_root = node;
    m_loaderOf[node] = loader;
    if (!loader->loadProperties(node, e, this)) m_failed = true;
    for (const auto& a : e.attributes)
        if (!e.used.count(a.first)) warn(e, "unknown attribute " + a.first + " ignored");

    std::string member = e.get("member");
    if (!member.empty()) m_members.push_back({node, member, e.line});
    std::string selector = e.get("selector");
    if (!selector.empty()) {
        // This check is what allows bind() to static_cast the node to MenuItem.
        if (dynamic_cast<MenuItem*>(node))
            m_selectors.push_back({node, selector, e.line});
        else
            warn(e, "selector on a node that is not a menu item ignored");
    }

    // Runs after loadProperties, so a z order set there is the one used.
    if (parent) parent->addChild(node, node->getLocalZOrder());
    // The loader chooses which node receives the children; it need not be the node just made.
    Node* into = loader->childParent(node);
    for (const LayoutElement& child : e.children) {
        // A failure at any depth sets the flag, so the remaining siblings are skipped all the way
        // up.
        if (m_failed) break;
        build(child, into);
    }
    return node;
}

void LayoutReader::bind() {
    // The root is the target of every hook. KV_LAYOUT_MEMBER and KV_LAYOUT_SELECTOR compare it
    // with this, so a screen using them binds names only when it is the root.
    Ref* target = m_root;
    std::vector<MemberAssigner*> assigners;
    std::vector<SelectorResolver*> resolvers;
    // One object may fill several roles, such as root and owner, and is asked once. The order of
    // the calls below is the order of asking: root, then the reader's own helper, then the owner.
    auto addUnique = [](auto& list, auto* item) {
        if (!item) return;
        for (auto* x : list)
            if (x == item) return;
        list.push_back(item);
    };
    addUnique(assigners, dynamic_cast<MemberAssigner*>(m_root));
    addUnique(assigners, m_assigner);
    addUnique(assigners, dynamic_cast<MemberAssigner*>(m_owner));
    addUnique(resolvers, dynamic_cast<SelectorResolver*>(m_root));
    addUnique(resolvers, m_resolver);
    addUnique(resolvers, dynamic_cast<SelectorResolver*>(m_owner));

    for (const Binding& b : m_members) {
        bool bound = false;
        // The first assigner to return true ends the search, so later ones never see that name.
        for (MemberAssigner* a : assigners)
            if ((bound = a->onAssignMember(target, b.name.c_str(), b.node))) break;
        if (!bound) report(b.line, "member \"" + b.name + "\" not bound: the screen has no such member");
    }
    for (const Binding& b : m_selectors) {
        // Declared inside the loop so that each name starts without a handler.
        std::function<void(Ref*)> handler;
        for (SelectorResolver* r : resolvers)
            if ((handler = r->onResolveMenuSelector(target, b.name.c_str()))) break;
        if (handler)
            static_cast<MenuItem*>(static_cast<Node*>(b.node))->setCallback(handler);
        else
            report(b.line, "selector \"" + b.name + "\" not resolved: the button has no action");
    }
}

void LayoutReader::notifyLoaded(Node* node) {
    // Children first (also those under nodes a loader made itself, like a scroll view's
    // container); the list is copied since a hook may change the tree.
    std::vector<Node*> children = node->getChildren();
    for (Node* c : children) notifyLoaded(c);
    // Nodes that a loader made by itself have no entry and get no call, but their children have
    // been visited above.
    if (!m_loaderOf.count(node)) return;
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(node)) listener->onNodeLoaded(node, m_loaderOf[node]);
}

// Takes no ok flag, since any text is valid; false just means absent, and out then keeps its
// default.
bool LayoutReader::readString(const LayoutElement& e, const char* name, std::string* out) {
    if (!e.has(name)) return false;
    *out = e.get(name);
    return true;
}

// False means either absent, which leaves ok alone, or malformed, which clears it. Nothing here
// sets ok to true, so a loader can share one flag between many reads.
bool LayoutReader::readNumbers(const LayoutElement& e, const char* name, int count, float* out, bool* ok) {
    if (!e.has(name)) return false;
    std::string text = e.get(name);
    if (!parseNumbers(text, count, out)) {
        warn(e, std::string("malformed value ") + name + "=\"" + text + "\"");
        *ok = false;
        return false;
    }
    return true;
}

bool LayoutReader::readFloat(const LayoutElement& e, const char* name, float* out, bool* ok) {
    // Parses straight into out: "12px" leaves 12 there and clears ok, so the flag must be checked
    // before the value is used.
    return readNumbers(e, name, 1, out, ok);
}

bool LayoutReader::readInt(const LayoutElement& e, const char* name, int* out, int min, int max, bool* ok) {
    float v = 0;
    if (!readNumbers(e, name, 1, &v, ok)) return false;
    // The round trip through long long drops a fraction, so 2.5 becomes 2, differs and is refused,
    // while "4.0" passes as 4.
    if (v != static_cast<float>(static_cast<long long>(v)) || v < static_cast<float>(min) ||
        v > static_cast<float>(max)) {
        warn(e, std::string("value out of range ") + name + "=\"" + e.get(name) + "\"");
        *ok = false;
        return false;
    }
    *out = static_cast<int>(v);
    return true;
}

bool LayoutReader::readBool(const LayoutElement& e, const char* name, bool* out, bool* ok) {
    if (!e.has(name)) return false;
    std::string text = e.get(name);
    // Just these four lower-case spellings pass; "True" or "yes" is malformed.
    if (text == "true" || text == "1")
        *out = true;
    else if (text == "false" || text == "0")
        *out = false;
    else {
        warn(e, std::string("malformed value ") + name + "=\"" + text + "\"");
        *ok = false;
        return false;
    }
    return true;
}

bool LayoutReader::readVec2(const LayoutElement& e, const char* name, Vec2* out, bool* ok) {
    float v[2];
    // Parsing into a local array keeps out unchanged when only the first number is good, as in
    // "1,x".
    if (!readNumbers(e, name, 2, v, ok)) return false;
    *out = Vec2(v[0], v[1]);
    return true;
}

bool LayoutReader::readSize(const LayoutElement& e, const char* name, Size* out, bool* ok) {
    float v[2];
    if (!readNumbers(e, name, 2, v, ok)) return false;
    // Zero is allowed; only a negative side is refused.
    if (v[0] < 0 || v[1] < 0) {
        warn(e, std::string("negative size ") + name + "=\"" + e.get(name) + "\"");
        *ok = false;
        return false;
    }
    *out = Size(v[0], v[1]);
    return true;
}

bool LayoutReader::readColor(const LayoutElement& e, const char* name, Color3B* out, bool* ok) {
    float v[3];
    if (!readNumbers(e, name, 3, v, ok)) return false;
    for (float c : v) {
        // Channels must be whole: 255.5 fails the range test, and 12.5 fails because the cast
        // gives 12.
        if (c < 0 || c > 255 || c != static_cast<float>(static_cast<int>(c))) {
            warn(e, std::string("colour channels are 0-255: ") + name + "=\"" + e.get(name) + "\"");
            *ok = false;
            return false;
        }
    }
    *out = Color3B(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]));
    return true;
}

}  // namespace kv
