#pragma once

// A small XML document tree for the app's text files (language and reminder files).
//
// The tree keeps every node of the document in order: elements, text, comments, the XML
// declaration and processing instructions, so a reader that takes "the first child of the
// document" sees what really comes first in the file. Whitespace-only text between elements
// is dropped. All text (names, attribute values, text) is valid UTF-8: invalid byte sequences
// of the file are replaced by U+FFFD. Entities of a document type are never expanded.

#include "host/result.h"
#include "host/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

enum class XmlKind { Element, Text, Comment, Declaration, Other };

struct XmlNode {
    XmlKind kind = XmlKind::Element;
    std::string name;  // element name; empty for other kinds
    std::string value; // the text of a text node (or comment); empty for elements
    std::vector<std::pair<std::string, std::string>> attributes; // in document order
    std::vector<XmlNode> children;

    [[nodiscard]] bool is_element() const { return kind == XmlKind::Element; }
    // All text content below this node, in order, with the markup removed.
    [[nodiscard]] std::string inner_text() const;
    // The value of the first attribute, whatever its name; none when there is no attribute.
    [[nodiscard]] std::optional<std::string_view> first_attribute() const;
    [[nodiscard]] std::optional<std::string_view> attribute(std::string_view name) const;
};

class XmlDocument {
public:
    // Files larger than this are refused before parsing.
    static constexpr std::size_t k_max_bytes = 1u << 20;
    // Deeper nesting than this is refused (the app's files have two levels).
    static constexpr int k_max_depth = 32;

    [[nodiscard]] static Result<XmlDocument> parse(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Result<XmlDocument> parse(std::string_view text);

    // The document's top-level nodes, in order.
    [[nodiscard]] const std::vector<XmlNode>& children() const { return m_children; }
    // The first top-level node, whatever its kind; null for an empty document.
    [[nodiscard]] const XmlNode* first_child() const;
    // The root element (the first top-level element); null when there is none.
    [[nodiscard]] const XmlNode* root_element() const;

private:
    std::vector<XmlNode> m_children;
};

} // namespace host
