/*
 * Annotates a window for screen readers through one COM object shared by the calls here. Names and
 * descriptions take the same path through setText, while the static-text role is set directly.
 * Where the object cannot be made, each call returns without effect.
 */
#include "accessibility.h"

// The annotation's GUIDs are defined here, so no import library is needed.
#include <initguid.h>
//
#include <objbase.h>
#include <oleacc.h>

#include "text.h"

namespace vcl::win32 {

namespace {

// The annotation service, made on first use; null where the system has none.
IAccPropServices* propertyServices() {
  // The first call decides for the whole run: a failure is kept as null and not retried, so COM
  // must be initialized on the thread before any annotation is set.
  static IAccPropServices* services = [] {
    IAccPropServices* made = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&made)))) {
      return static_cast<IAccPropServices*>(nullptr);
    }
    return made;
  }();
  return services;
}

void setText(HWND hwnd, const MSAAPROPID& property, std::string_view text) {
  IAccPropServices* services = propertyServices();
  if (services == nullptr) return;
  // Clearing removes the annotation, so the window's own text counts again; an empty string would
  // override it.
  if (text.empty()) {
    services->ClearHwndProps(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &property, 1);
    return;
  }
  std::wstring wide = widen(text);
  services->SetHwndPropStr(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property,
                           wide.data());
}

}  // namespace

void setAccessibleName(HWND hwnd, std::string_view name) { setText(hwnd, PROPID_ACC_NAME, name); }

void setAccessibleDescription(HWND hwnd, std::string_view description) {
  setText(hwnd, PROPID_ACC_DESCRIPTION, description);
}

void setAccessibleStaticText(HWND hwnd) {
  IAccPropServices* services = propertyServices();
  if (services == nullptr) return;
  VARIANT role{};
  role.vt = VT_I4;
  role.lVal = ROLE_SYSTEM_STATICTEXT;
  services->SetHwndProp(hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE,
                        role);
}

}  // namespace vcl::win32
