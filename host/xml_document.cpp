/*
 * Turns XML bytes into a tree of XmlNode values that owns all its strings. XmlDocument::parse
 * refuses oversized input, lets pugixml build its own tree, and convert then copies that tree node
 * by node, so nothing in the result refers to the pugixml document, which ends with the call. The
 * lookups hand out pointers and string views into the tree, so they last only as long as the
 * document or node they came from, unchanged.
 */
#include "host/xml_document.h"

#include <pugixml.hpp>

namespace host {
namespace {

// parse_default drops the four node kinds added here. Without them a comment ahead of the root
// would vanish and first_child would return the root instead.
constexpr unsigned k_parse_flags = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

Result<XmlNode> convert(const pugi::xml_node& source, int depth) {
    // Top-level nodes have depth 1, so 32 levels pass and a node on the 33rd fails the whole
    // document. This also bounds the recursion here and in collect_text.
    if (depth > XmlDocument::k_max_depth) {
        return fail("xml nested too deeply");
    }
    XmlNode node;
    switch (source.type()) {
    case pugi::node_element:
        node.kind = XmlKind::Element;
        node.name = repair_utf8(source.name());
        break;
    case pugi::node_pcdata:
    case pugi::node_cdata:
        node.kind = XmlKind::Text;
        node.value = repair_utf8(source.value());
        return node;
    case pugi::node_comment:
        node.kind = XmlKind::Comment;
        node.value = repair_utf8(source.value());
        return node;
    case pugi::node_declaration:
        node.kind = XmlKind::Declaration;
        // No return here, because the declaration's version and encoding are attributes, which the
        // loop below copies.
        break;
    default:
        // The node keeps its place in the order but loses its name and value.
        node.kind = XmlKind::Other;
        return node;
    }
    for (const pugi::xml_attribute& attribute : source.attributes()) {
        node.attributes.emplace_back(repair_utf8(attribute.name()), repair_utf8(attribute.value()));
    }
    for (const pugi::xml_node& child : source.children()) {
        auto converted = convert(child, depth + 1);
        if (!converted) {
            return fail(converted.error());
        }
        node.children.push_back(std::move(converted.value()));
    }
    return node;
}

void collect_text(const XmlNode& node, std::string& out) {
    // Only text nodes add anything: an element holding "x", a child element with "y", a comment
    // and "w" gives "xyw".
    if (node.kind == XmlKind::Text) {
        out += node.value;
        return;
    }
    if (node.kind == XmlKind::Element) {
        for (const XmlNode& child : node.children) {
            collect_text(child, out);
        }
    }
}

} // namespace

std::string XmlNode::inner_text() const {
    std::string out;
    collect_text(*this, out);
    return out;
}

std::optional<std::string_view> XmlNode::first_attribute() const {
    if (attributes.empty()) {
        return std::nullopt;
    }
    return attributes.front().second;
}

std::optional<std::string_view> XmlNode::attribute(std::string_view wanted) const {
    for (const auto& [name, value] : attributes) {
        // When a name is repeated, the first one in document order wins.
        if (name == wanted) {
            return value;
        }
    }
    return std::nullopt;
}

Result<XmlDocument> XmlDocument::parse(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > k_max_bytes) {
        return fail("xml file too large (" + std::to_string(bytes.size()) + " bytes)");
    }
    pugi::xml_document source;
    // load_buffer works on its own copy, so the caller's bytes stay untouched, and the parsed
    // strings come out as UTF-8 whatever encoding was detected.
    pugi::xml_parse_result parsed =
        source.load_buffer(bytes.data(), bytes.size(), k_parse_flags, pugi::encoding_auto);
    if (!parsed) {
        return fail(std::string("xml ") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset));
    }
    XmlDocument document;
    for (const pugi::xml_node& child : source.children()) {
        auto converted = convert(child, 1);
        if (!converted) {
            return fail(converted.error());
        }
        document.m_children.push_back(std::move(converted.value()));
    }
    return document;
}

Result<XmlDocument> XmlDocument::parse(std::string_view text) {
    return parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

const XmlNode* XmlDocument::first_child() const {
    return m_children.empty() ? nullptr : &m_children.front();
}

const XmlNode* XmlDocument::root_element() const {
    for (const XmlNode& child : m_children) {
        if (child.is_element()) {
            return &child;
        }
    }
    return nullptr;
}

} // namespace host
