// The XML wrapper's rules of what a saved file may hold, at the XML
// library's own limit (ten million bytes in one text), where the parser
// itself says what loads: the plain build only (the unit tests take the
// same cases under a small limit in the sanitizer build).
#include <gtest/gtest.h>

#include "libcommon/xmldom.h"
#include "support/saved_text_limits.h"

namespace {

// A document whose entity references stand for texts near the limit loads,
// and its element's markup written out loads again; one past it is refused
// by name.
TEST(XmlDomNearLimit, ADocumentWhoseReferencesMakeATextASavedFileCannotHoldIsRefused) {
  vkt_test::expectEntityTextCases();
}

// What a writer is about to write is named as unreadable exactly when the
// parser would not load it (but at the start-tag rule's edge, which keeps
// room the parser does not need).
TEST(XmlDomNearLimit, WhatAWriterWritesIsNamedUnreadableExactlyWhenTheParserRefusesIt) {
  vkt_test::expectReadBackCases(true);
}

}  // namespace
