#include "ui/win_file_dialogs.h"

#include <commdlg.h>

#include "ui/class_registry.h"
#include "ui/win_text.h"

namespace lx {

bool TOpenDialog::Execute(HWND owner) { return Run(owner, false); }

bool TOpenDialog::Run(HWND owner, bool save) {
  // The platform wants the filter's parts separated by NULs and ended by two.
  std::u16string filter = Filter;
  for (char16_t& c : filter) {
    if (c == u'|') c = 0;
  }
  filter.push_back(0);
  filter.push_back(0);
  std::u16string ext = DefaultExt;
  if (!ext.empty() && ext[0] == u'.') ext.erase(0, 1);
  std::vector<wchar_t> buffer(32768, 0);
  for (size_t i = 0; i < FileName.size() && i + 1 < buffer.size(); ++i)
    buffer[i] = wchar_t(FileName[i]);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner ? owner : GetActiveWindow();
  ofn.lpstrFilter = Filter.empty() ? nullptr : WStr(filter);
  ofn.nFilterIndex = DWORD(FilterIndex);
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = DWORD(buffer.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : WStr(InitialDir);
  ofn.lpstrTitle = Title.empty() ? nullptr : WStr(Title);
  ofn.lpstrDefExt = ext.empty() ? nullptr : WStr(ext);
  DWORD flags = OFN_EXPLORER;
  if (Options & ofReadOnly) flags |= OFN_READONLY;
  if (Options & ofOverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
  if (Options & ofHideReadOnly) flags |= OFN_HIDEREADONLY;
  if (Options & ofNoChangeDir) flags |= OFN_NOCHANGEDIR;
  if (Options & ofAllowMultiSelect) flags |= OFN_ALLOWMULTISELECT;
  if (Options & ofPathMustExist) flags |= OFN_PATHMUSTEXIST;
  if (Options & ofFileMustExist) flags |= OFN_FILEMUSTEXIST;
  if (Options & ofCreatePrompt) flags |= OFN_CREATEPROMPT;
  if (Options & ofNoReadOnlyReturn) flags |= OFN_NOREADONLYRETURN;
  if (Options & ofNoDereferenceLinks) flags |= OFN_NODEREFERENCELINKS;
  if (Options & ofEnableSizing) flags |= OFN_ENABLESIZING;
  ofn.Flags = flags;
  BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
  if (!ok) return false;
  FilterIndex = int(ofn.nFilterIndex);
  Files.clear();
  std::u16string first = FromWide(buffer.data());
  const wchar_t* next = buffer.data() + first.size() + 1;
  if ((Options & ofAllowMultiSelect) && *next) {
    // A folder, then the names in it.
    while (*next) {
      std::u16string name = FromWide(next);
      Files.push_back(first + u"\\" + name);
      next += name.size() + 1;
    }
  } else {
    Files.push_back(first);
  }
  FileName = Files.front();
  return true;
}

namespace {
void DeclareCommon(TClassBuilder<TOpenDialog> b) {
  b.Property(u"DefaultExt", [](TOpenDialog& d, const TFormValue& v,
                               TLoadContext& c) { d.DefaultExt = c.String(v); })
      .Property(u"FileName", [](TOpenDialog& d, const TFormValue& v,
                                TLoadContext& c) { d.FileName = c.String(v); })
      .Property(u"Filter", [](TOpenDialog& d, const TFormValue& v,
                              TLoadContext& c) { d.Filter = c.String(v); })
      .Property(u"FilterIndex", [](TOpenDialog& d, const TFormValue& v,
                                   TLoadContext& c) { d.FilterIndex = c.Int(v); })
      .Property(u"InitialDir", [](TOpenDialog& d, const TFormValue& v,
                                  TLoadContext& c) { d.InitialDir = c.String(v); })
      .Property(u"Title",
                [](TOpenDialog& d, const TFormValue& v, TLoadContext& c) { d.Title = c.String(v); })
      .Property(u"Options", [](TOpenDialog& d, const TFormValue& v, TLoadContext& c) {
        d.Options = c.Set<TOpenOptions>(v, {{u"ofReadOnly", ofReadOnly},
                                            {u"ofOverwritePrompt", ofOverwritePrompt},
                                            {u"ofHideReadOnly", ofHideReadOnly},
                                            {u"ofNoChangeDir", ofNoChangeDir},
                                            {u"ofAllowMultiSelect", ofAllowMultiSelect},
                                            {u"ofPathMustExist", ofPathMustExist},
                                            {u"ofFileMustExist", ofFileMustExist},
                                            {u"ofCreatePrompt", ofCreatePrompt},
                                            {u"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                                            {u"ofNoDereferenceLinks", ofNoDereferenceLinks},
                                            {u"ofEnableSizing", ofEnableSizing}});
      });
}
}  // namespace

void TOpenDialog::DeclareClass(TClassRegistry& r) {
  DeclareCommon(r.Register<TOpenDialog>(u"TOpenDialog", u"TComponent"));
}

void TSaveDialog::DeclareClass(TClassRegistry& r) {
  r.Register<TSaveDialog>(u"TSaveDialog", u"TOpenDialog");
}

}  // namespace lx
