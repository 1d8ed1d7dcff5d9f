// Every form resource of the library builds: each names a registered form class, and every
// class, property and handler in it exists. A form added to forms/ is covered here at once; its
// form class must be registered below, or this test fails and says which.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "common/utf8.h"
#include "ui/win_application.h"
#include "ui/win_form.h"
#include "ui/win_form_resources.h"
#include "ui/win_standard_classes.h"
#include "mainwindow/win_free_di.h"
#include "window/win_lxform.h"

namespace lx {
namespace {

// The form classes of the libraries linked into this program; a library that brings forms adds
// its registration call here and itself to this program in tests/CMakeLists.txt.
void RegisterProductFormClasses(TClassRegistry& registry) {
  TLXForm::DeclareClass(registry);
  RegisterMainWindowClasses();
}

TEST(AllForms, EveryFormResourceLoadsAndBindsItsHandlers) {
  RegisterProductFormClasses(ComponentClasses());
  auto names = FormResourceNames(Application().Instance());
  for (const auto& name : names) {
    SCOPED_TRACE(Utf16ToUtf8(name));
    const TClassInfo* info = ComponentClasses().Find(name);
    ASSERT_NE(info, nullptr) << "no registered form class for this resource";
    ASSERT_TRUE(info->CanCreate());
    TOwned<TComponent> made(info->Create(nullptr));
    auto* form = dynamic_cast<TForm*>(made.get());
    ASSERT_NE(form, nullptr) << "the class is not a form";
    try {
      form->InitializeComponents();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(AllForms, TheLibraryHoldsTheSameFormResources) {
  HMODULE dll = LoadLibraryExW(L"LexorinFree.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(dll, nullptr) << GetLastError();
  auto inDll = FormResourceNames(dll);
  auto here = FormResourceNames(Application().Instance());
  FreeLibrary(dll);
  std::sort(inDll.begin(), inDll.end());
  std::sort(here.begin(), here.end());
  EXPECT_EQ(inDll, here);
}

}  // namespace
}  // namespace lx
