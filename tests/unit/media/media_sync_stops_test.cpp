// Every entry that stops an image or melody change list says why: one error
// line naming the record, the action, the item and the reason, and the item
// keeps its records as they were. The cases come from each kind's actions:
// every action once with a record the item does not hold (an add with no
// side, which it needs), then the stops a held record meets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcommon/wformat.h"
#include "model/media/vkt_media_sync.h"
#include "platform/text.h"
#include "support/ui_messages.h"
#include "unit/media/image_test_support.h"
#include "unit/media/melody_test_support.h"

namespace media_sync_stops_test {

// An item of the records A and B with their media files, in a project with
// a customize folder.
struct MelodyItemTree {
  using Kind = XMelodyKind;
  melody_test::Tree tree{"[FEATURE]\r\nSORT_RESOURCE=0\r\n", true};
  MelodyItemTree() {
    tree.dir.write(L"sol/res/melody/a.mid", "a");
    tree.dir.write(L"sol/res/melody/b.mid", "b");
    EXPECT_EQ(tree.Load(melody_test::File(
                  melody_test::List("common", melody_test::Record("A", "a.mid") + melody_test::Record("B", "b.mid")))),
              VKT_SUCCESS);
  }
  CXMelodyItem& item() { return *tree.item; }
  std::vector<std::wstring> ids() const { return tree.Ids(); }
};

struct ImageItemTree {
  using Kind = XImageKind;
  image_test::ImageTree tree;
  ImageItemTree() {
    tree.dir.write(L"p_Res/image/a.bmp", "a");
    tree.dir.write(L"p_Res/image/b.bmp", "b");
    EXPECT_EQ(tree.Load(image_test::File(
                  image_test::List("common", 0, image_test::Record("A", "a.bmp") + image_test::Record("B", "b.bmp")))),
              VKT_SUCCESS);
  }
  CXImageItem& item() { return *tree.item; }
  std::vector<std::wstring> ids() const { return tree.Ids(); }
};

struct Stop {
  std::uint32_t action;
  std::wstring id, value, side;
  std::wstring record;  // the record the line names
  std::wstring why;     // part of the reason it gives
};

const std::wstring kNoRecord = L"holds no record of that ID";
const std::wstring kNoSide = L"names neither the base nor the customize side";

template <class Kind>
std::vector<Stop> stopsOf() {
  std::vector<Stop> stops;
  for (std::uint32_t action = SYNC_ADD_BEFORE; action <= Kind::kLastSyncAction; ++action) {
    if (action == SYNC_ADD_BEFORE || action == SYNC_ADD_AFTER)
      stops.push_back({action, L"A", L"NEW", L"", L"NEW", kNoSide});
    else  // a move stops only on the customize side
      stops.push_back({action, L"GONE", L"A", action == SYNC_MOVE_AFTER ? L"2" : L"1", L"GONE", kNoRecord});
  }
  const std::vector<Stop> held = {
      {SYNC_ADD_AFTER, L"A", L"x/y", L"1", L"x/y", L"cannot be a record ID"},
      {SYNC_REMOVE, L"A", L"", L"", L"A", kNoSide},
      {SYNC_SET_ID, L"A", L"B", L"1", L"A", L"the record B holds the ID B already"},
      {SYNC_SET_ID, L"A", L"a:b", L"1", L"A", L"cannot be a record ID"},
      {SYNC_SET_FILE, L"A", L"/elsewhere/tune.mid", L"", L"A", kNoSide},
      {SYNC_SET_FILE, L"A", L"/elsewhere/noextension", L"1", L"A", L"has no extension"},
  };
  stops.insert(stops.end(), held.begin(), held.end());
  return stops;
}

template <class Tree>
void eachStopSaysWhy() {
  using Kind = typename Tree::Kind;
  for (const Stop& stop : stopsOf<Kind>()) {
    SCOPED_TRACE(plat::toUtf8(vkt::wformat(MediaSyncActionText(stop.action), stop.record)) + " (action " +
                 std::to_string(stop.action) + ")");
    Tree tree;
    typename Kind::SyncEntry entry{};
    entry.action = stop.action;
    plat::copyToField(entry.id, 256, stop.id);
    plat::copyToField(entry.*Kind::kSyncValue, 256, stop.value);
    plat::copyToField(entry.*Kind::kSyncSide, 256, stop.side);
    // The stop comes after an entry that applied, which is not kept either.
    typename Kind::SyncEntry first{};
    first.action = SYNC_ADD_OPTION;
    plat::copyToField(first.id, 256, L"B");
    plat::copyToField(first.*Kind::kSyncValue, 256, L"OPT_FIRST");
    plat::copyToField(first.*Kind::kSyncSide, 256, L"1");
    const std::vector<typename Kind::SyncEntry> list = {first, entry};

    vkt_test::UiMessages messages;
    EXPECT_EQ(tree.item().SyncRecords(list.data(), 2), VKT_ERR_UNSUCCESSFUL);
    std::vector<std::wstring> errors;
    for (const auto& line : messages.entries)
      if (line.severity == VKT_SEVERITY_ERROR) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u);
    const std::wstring& line = errors.front();
    EXPECT_NE(line.find(L"Cannot " + vkt::wformat(MediaSyncActionText(stop.action), stop.record) + L" in " +
                        tree.item().GetFullName() + L": "),
              std::wstring::npos)
        << plat::toUtf8(line);
    EXPECT_NE(line.find(stop.why), std::wstring::npos) << plat::toUtf8(line);
    EXPECT_NE(line.find(L"Nothing was changed."), std::wstring::npos) << plat::toUtf8(line);
    EXPECT_EQ(tree.ids(), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(tree.item().GetRecord(L"B")->GetCompileOptionCount(Side::Both), 0u);
  }
}

TEST(MediaSyncStops, EveryStopOfEveryKindSaysWhy) {
  {
    SCOPED_TRACE("melody");
    eachStopSaysWhy<MelodyItemTree>();
  }
  {
    SCOPED_TRACE("image");
    eachStopSaysWhy<ImageItemTree>();
  }
}

}  // namespace media_sync_stops_test
