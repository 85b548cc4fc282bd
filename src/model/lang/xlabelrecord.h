// CLabelRecord: one string of a language item. The record ID is the label ID
// and the string is the attribute "string" of each side.
#pragma once

#include "model/core/xresrecord.h"

class CLabelRecord : public CXResRecord {
 public:
  CLabelRecord() = default;
  CLabelRecord(const CLabelRecord&) = default;
  CLabelRecord& operator=(const CLabelRecord&) = default;
  ~CLabelRecord() override;
};
