// CXMediaItemBase: what the image, melody and boot items share as item files
// of one root element each ("ximage", "xmelody", "xboot"): the base/delta
// probe, the load dispatch, the load-channel messages and the rename that
// never replaces a file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/core/xresbase.h"
#include "model/media/ixmediaitem.h"

struct XmlDocHolder;

class CXMediaItemBase : public CXResBase, public IXMediaItem {
 public:
  // The item file's root comes from the kind table ("ximage"); it holds an
  // "xdelta" child in a delta file only.
  // exportFolder is the item's folder below an export root ("image").
  CXMediaItemBase(std::uint32_t kind, const wchar_t* fullName, _VKT_FILE_CONTEXT* parentContext,
                  const wchar_t* exportFolder);
  ~CXMediaItemBase() override;

  // VKT_SUCCESS_YES for a base file, VKT_SUCCESS_NO for a delta file.
  VKT_RESULT _CheckFileType(const std::wstring& file) override;
  VKT_RESULT _LoadBase(const std::wstring& file) override { return _LoadFile(false, file); }
  VKT_RESULT _LoadDelta(const std::wstring& file) override { return _LoadFile(true, file); }
  // Renames the base file to "<name>.xml" in its folder, the node and the
  // display name, then saves; refuses a name that cannot be a file name and
  // never replaces a file.
  VKT_RESULT Rename(const std::wstring& newName) override;
  // The active form (base export) or the TW3 delta form of the item, written
  // to its place below the export root.
  VKT_RESULT ExportBase(const std::wstring& exportRoot) override;
  VKT_RESULT ExportTW3Delta(const std::wstring& exportRoot) override;
  virtual VKT_RESULT _SaveActive(const std::wstring& file, const std::wstring& exportRoot);
  virtual VKT_RESULT _SaveTW3Delta(const std::wstring& file, const std::wstring& exportRoot);

 protected:
  virtual VKT_RESULT _LoadFile(bool delta, const std::wstring& file) = 0;
  // The item file's text in the active form or, with tw3, the TW3 delta
  // form; pictures and sounds named in it are copied below exportRoot.
  virtual std::string _ExportText(bool tw3, const std::wstring& exportRoot) = 0;
  // Posts on the load channel (cut to what a message holds); answers
  // VKT_ERR_USER_CANCEL when the user stops, else VKT_SUCCESS.
  VKT_RESULT _Post(std::uint32_t severity, const std::wstring& text);
  // The start of `_LoadFile`: logs and posts the file's name, then parses
  // it into `doc` and takes it as the item's base or customize file. A file
  // that does not parse posts the kind's text for it (`failText`: base, then
  // customize; it takes the file and the parser's reason) and answers
  // VKT_ERR_UNSUCCESSFUL; VKT_ERR_USER_CANCEL when the user stops.
  VKT_RESULT _OpenItemFile(const wchar_t* function, bool delta, const std::wstring& file,
                           const wchar_t* const (&failText)[2], XmlDocHolder& doc);
  // Posts a load failure: VKT_ERR_USER_CANCEL when the user stops, else
  // VKT_ERR_UNSUCCESSFUL.
  VKT_RESULT _LoadFailed(const std::wstring& text);
  // Reads a record's built .cus file for the link; false when it cannot be
  // read, after the error line "[<subject>]:<item>, can't open file <path>."
  // (logged for `function` and posted on the build channel).
  bool _ReadRecordCus(const std::wstring& path, const wchar_t* subject, const wchar_t* function, std::string& bytes);

 private:
  VKT_RESULT _WriteExportForm(bool tw3, const std::wstring& file, const std::wstring& exportRoot);

  std::wstring m_rootElement;
  std::wstring m_exportFolder;
  // The document of the file the type probe just read, for the load that
  // opens that file next (each item file is parsed once per load).
  std::wstring m_probedFile;
  std::unique_ptr<XmlDocHolder> m_probed;
};
