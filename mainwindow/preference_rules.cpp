#include "mainwindow/preference_rules.h"

#include <array>

namespace lx {

namespace {

// Variety 0..9 -> its item; the UK has no item.
constexpr std::array<int, 10> kVarietyItems = {0, 3, 1, 4, kNoEnglishItem, 2, 5, 6, 7, 8};

}  // namespace

int EnglishVarietyItem(int variety) {
  if (variety < 0 || variety >= int(kVarietyItems.size())) return kNoEnglishItem;
  return kVarietyItems[size_t(variety)];
}

int EnglishVarietyForItem(int item, int current) {
  if (item == kNoEnglishItem) return current;
  for (size_t v = 0; v < kVarietyItems.size(); ++v)
    if (kVarietyItems[v] == item) return int(v);
  return current;
}

int RegionModeAfterEnglishClick(int item, int regionMode) { return item == 0 ? 1 : regionMode; }

TStartupRunAccess StartupRunAccess(bool portable, bool adminInstall, bool canWriteMachine) {
  TStartupRunAccess a;
  a.MachineRoot = adminInstall;
  a.Editable = !portable && (canWriteMachine || !adminInstall);
  if (a.Editable) return a;
  if (adminInstall && !canWriteMachine) {
    a.ShowMachineValue = true;
    a.Label = u"(Admin re-install required to change this option)";
  } else {
    a.Label = u"(Re-install to change this option)";
  }
  return a;
}

std::u16string StartupRunCommand(const std::u16string& databaseFolder) {
  std::u16string folder = databaseFolder;
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  return u"\"" + folder + u"lexo32.exe\" -startup";
}

TRunValueChange RunValueChangeOnOk(bool existedAtOpen, bool ticked) {
  if (ticked && !existedAtOpen) return TRunValueChange::Add;
  if (!ticked && existedAtOpen) return TRunValueChange::Delete;
  return TRunValueChange::None;
}

}  // namespace lx
