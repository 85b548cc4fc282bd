// The actions of the melody and image change lists (_VKT_MELODY_SYNCINFO,
// _VKT_IMAGE_SYNCINFO): the numbers the items and their editors exchange.
#pragma once

#include <cstdint>

enum VktMediaSyncAction : std::uint32_t {
  SYNC_ADD_BEFORE = 1,
  SYNC_ADD_AFTER = 2,
  SYNC_REMOVE = 3,
  SYNC_ENABLE = 4,
  SYNC_DISABLE = 5,
  SYNC_SET_ID = 6,
  SYNC_SET_FILE = 7,
  SYNC_SET_TYPE = 8,
  SYNC_SET_TEXT_ID = 9,
  SYNC_SET_DESCRIPTION = 10,
  SYNC_SET_CLIENT_MODE = 11,
  SYNC_MOVE_AFTER = 12,
  SYNC_ADD_OPTION = 13,
  SYNC_REMOVE_OPTION = 14,
  SYNC_SET_CONVERT_FORMAT = 15,  // image change lists only
};
