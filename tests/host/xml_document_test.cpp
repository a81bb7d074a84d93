/*
 * Feeds small literal documents to XmlDocument::parse and checks the tree, the refusals and the
 * handling of bad bytes. A parse result is tested with ok() before it is dereferenced, so a failed
 * parse ends the test and prints error(). Nodes are then reached through first_child(), which may
 * be a comment or a declaration, or through root_element(), which passes over those. The last test
 * calls repair_utf8 directly, with more kinds of broken sequence than the parser test uses.
 */
#include "host/xml_document.h"

#include <gtest/gtest.h>
#include <string>

namespace host {
namespace {

TEST(XmlDocument, NodesBeforeTheRootAreKeptInOrder) {
    struct Case {
        const char* name;
        const char* text;
        XmlKind first;
    };
    const Case cases[] = {
        {"root first", "<r><e/></r>", XmlKind::Element},
        {"declaration", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r><e/></r>",
         XmlKind::Declaration},
        {"comment", "<!-- texts --><r><e/></r>", XmlKind::Comment},
        {"processing instruction", "<?style x?><r><e/></r>", XmlKind::Other},
        {"document type", "<!DOCTYPE r><r><e/></r>", XmlKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = XmlDocument::parse(std::string_view(c.text));
        ASSERT_TRUE(document.ok()) << document.error();
        ASSERT_NE(document->first_child(), nullptr);
        EXPECT_EQ(document->first_child()->kind, c.first);
        // For "root first" both accessors lead to the same element; in the other cases
        // root_element() has to look past the first node.
        ASSERT_NE(document->root_element(), nullptr);
        EXPECT_EQ(document->root_element()->name, "r");
    }
}

TEST(XmlDocument, ChildrenInnerTextAndFirstAttribute) {
    auto document = XmlDocument::parse(std::string_view(
        "<r>\n  <t size=\"0.8\" s=\"2\">Fish &amp; chips</t>\n  <t>one<b>two</b><![CDATA[<3>]]></t>"
        "\n  <t s=\"1\">two\nlines</t>\n  <!-- note -->\n</r>"));
    ASSERT_TRUE(document.ok()) << document.error();
    const XmlNode& root = *document->first_child();
    // Whitespace between the entries is not a node; the comment is.
    ASSERT_EQ(root.children.size(), 4u);
    EXPECT_EQ(root.children[0].inner_text(), "Fish & chips");
    EXPECT_EQ(root.children[0].first_attribute(), "0.8");
    EXPECT_EQ(root.children[0].attribute("s"), "2");
    // Text of nested elements and CDATA sections is joined in document order: "one", "two" and
    // "<3>".
    EXPECT_EQ(root.children[1].inner_text(), "onetwo<3>");
    EXPECT_EQ(root.children[1].first_attribute(), std::nullopt);
    EXPECT_EQ(root.children[2].inner_text(), "two\nlines");
    EXPECT_EQ(root.children[3].kind, XmlKind::Comment);
    EXPECT_EQ(root.children[3].inner_text(), "");
}

TEST(XmlDocument, RefusesWhatItShouldNotRead) {
    std::string deep;
    // Runs k_max_depth + 1 times, one level past the limit. Each pass adds three characters in
    // front and four behind, so the substr at the end of the test strips exactly the outermost
    // pair.
    for (int i = 0; i <= XmlDocument::k_max_depth; ++i) {
        deep = "<a>" + deep + "</a>";
    }
    struct Case {
        const char* name;
        std::string text;
    };
    // In the second case the tags add 7 bytes to k_max_bytes letters, which puts the text just
    // over the limit.
    const Case cases[] = {
        {"not well formed", "<r><t>open</r>"},
        {"too large", "<r>" + std::string(XmlDocument::k_max_bytes, 'a') + "</r>"},
        {"nested too deeply", deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(XmlDocument::parse(c.text).ok());
    }
    // One level less is read.
    EXPECT_TRUE(XmlDocument::parse(deep.substr(3, deep.size() - 7)).ok());
}

TEST(XmlDocument, DocumentTypeEntitiesAreNotExpanded) {
    auto document = XmlDocument::parse(std::string_view(
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><r>&b;</r>"));
    ASSERT_TRUE(document.ok()) << document.error();
    // Expanded, the reference would become five times ten letters. It stays as literal text, so
    // nested entities cannot make a small file grow.
    EXPECT_EQ(document->root_element()->inner_text(), "&b;");
}

TEST(XmlDocument, InvalidUtf8BecomesReplacementCharacters) {
    auto document = XmlDocument::parse(std::string_view("<r a=\"\xFF\"><t>x\xC3</t></r>"));
    ASSERT_TRUE(document.ok()) << document.error();
    const XmlNode& root = *document->root_element();
    EXPECT_EQ(root.first_attribute(), "\uFFFD");
    // C3 opens a two-byte character, but "<" follows. One replacement stands for the cut character
    // and the closing tag is still recognised.
    EXPECT_EQ(root.children[0].inner_text(), "x\uFFFD");
}

TEST(RepairUtf8, ReplacesEachMaximalInvalidSequence) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // A cut sequence that began correctly gives one replacement: E2 82 before "z" is a valid
    // start. In E0 80 AF the second byte is not allowed after E0, so E0 is replaced alone and the
    // two stray bytes after it get one each, three in all.
    const Case cases[] = {
        {"valid text of every length", "a\u00E9\u20AC\U0001F600", "a\u00E9\u20AC\U0001F600"},
        {"lone continuation byte", "a\x80z", "a\uFFFDz"},
        {"truncated three-byte sequence", "\xE2\x82z", "\uFFFDz"},
        {"truncated at the end", "z\xF0\x9F\x98", "z\uFFFD"},
        {"overlong two-byte form", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"overlong three-byte form", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xF5\xFF", "\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(repair_utf8(c.in), c.out);
    }
}

} // namespace
} // namespace host
