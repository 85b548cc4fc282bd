// The records the engine kinds (IME, handwriting, DRU font, third party)
// exchange with their editors travel as one packed record in the request's
// arguments or the reply's records: the copy in and the reply out are the
// same for every kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "model/core/vkt_records.h"

// A kind's record read from its bytes (a Create record or a request's arguments).
template <class Record>
std::unique_ptr<Record> XEngineRecordFrom(const void* bytes) {
  auto record = std::make_unique<Record>();
  std::memcpy(record.get(), bytes, sizeof *record);
  return record;
}

// A get-data reply of one `Record`: VKT_ERR_BUFFER_TOO_SMALL when the reply
// cannot hold it (the bytes needed written where the reply has room for
// them); else a zeroed record that `fill` completes, copied into the reply.
// `fill` answering false gives VKT_ERR_UNSUCCESSFUL with nothing copied.
template <class Record, class Fill>
VKT_RESULT XReplyEngineRecord(void* reply, std::uint32_t replySize, Fill&& fill) {
  constexpr std::size_t kNeeded = sizeof(Record) + 32;
  if (!reply || replySize < kNeeded) {
    if (reply && replySize >= 32) vktReplyHeader(reply)->bytesNeeded = kNeeded;
    return VKT_ERR_BUFFER_TOO_SMALL;
  }
  auto record = std::make_unique<Record>();
  std::memset(record.get(), 0, sizeof *record);
  if (!fill(*record)) return VKT_ERR_UNSUCCESSFUL;
  std::memcpy(vktReplyRecords(reply), record.get(), sizeof *record);
  return VKT_SUCCESS;
}
