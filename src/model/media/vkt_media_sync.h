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

// What an action does to the record it names, as a refusal says it
// ("Cannot <text> in <item>: <why>."); the record's ID takes the place of
// %s (an add's: the new record's).
constexpr const wchar_t* MediaSyncActionText(std::uint32_t action) {
  switch (action) {
    case SYNC_ADD_BEFORE:
    case SYNC_ADD_AFTER: return L"add the record %s";
    case SYNC_REMOVE: return L"delete the record %s";
    case SYNC_ENABLE: return L"enable the record %s";
    case SYNC_DISABLE: return L"disable the record %s";
    case SYNC_SET_ID: return L"change the ID of the record %s";
    case SYNC_SET_FILE: return L"set the file of the record %s";
    case SYNC_SET_TYPE: return L"set the type of the record %s";
    case SYNC_SET_TEXT_ID: return L"set the text ID of the record %s";
    case SYNC_SET_DESCRIPTION: return L"set the description of the record %s";
    case SYNC_SET_CLIENT_MODE: return L"set the client mode of the record %s";
    case SYNC_MOVE_AFTER: return L"move the record %s";
    case SYNC_ADD_OPTION: return L"add a compile option to the record %s";
    case SYNC_REMOVE_OPTION: return L"remove a compile option from the record %s";
    case SYNC_SET_CONVERT_FORMAT: return L"set the convert format of the record %s";
    default: return L"change the record %s";
  }
}
