// What Windows reads from our programs' resources, read back through its own
// API: the version Explorer shows, the icon at each size, and the manifest's
// settings (this test program carries the manifest of the program with windows).
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "windows_programs.h"

namespace {

// Each test takes a resource by the route Windows itself uses and compares it with the constants
// and program table of windows_programs.h or with literals. The version and icon tests walk
// kPrograms and open each executable from disk, while the manifest tests query the activation
// context of the running test process. Raw pointers into resource data are passed around without
// copying, so the VersionInfo, LoadedAsData or buffer behind them must outlive their use. Size and
// null checks come before the casts that rely on them.
std::wstring wide(const char* text) { return std::filesystem::path(text).wstring(); }

// Owns a copy of one program's version block. query() returns pointers into m_data, so they hold
// only while this object lives; fixed() and text() copy what they find before returning.
class VersionInfo {
 public:
  explicit VersionInfo(const std::wstring& program) {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &unused);
    m_data.resize(size);
    // Both failures, no version data and an unsuccessful read, end as an empty m_data, which is
    // what empty() reports.
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, m_data.data())) m_data.clear();
  }
  bool empty() const { return m_data.empty(); }

  VS_FIXEDFILEINFO fixed() const {
    const void* value = query(L"\\");
    // A missing root block yields a zeroed struct, which then fails the caller's signature check
    // instead of dereferencing null.
    return value ? *static_cast<const VS_FIXEDFILEINFO*>(value) : VS_FIXEDFILEINFO{};
  }

  // A string of the first language the Translation table names, as Explorer
  // looks it up: a block that no translation names is never shown.
  std::wstring text(const std::wstring& name) const {
    const auto* translation = static_cast<const WORD*>(query(L"\\VarFileInfo\\Translation"));
    if (!translation) return L"<no translation>";
    wchar_t block[64];
    // The table holds language and code page as two words, and the block name needs both as four
    // hex digits: 0x0409 and 0x04b0 give \StringFileInfo\040904b0\. That is 25 characters, well
    // within the buffer.
    swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
    const void* value = query(block + name);
    return value ? std::wstring(static_cast<const wchar_t*>(value)) : L"<missing>";
  }

 private:
  const void* query(const std::wstring& path) const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(m_data.data(), path.c_str(), &value, &length) || length == 0)
      return nullptr;
    return value;
  }
  std::vector<BYTE> m_data;
};

TEST(VersionResource, EveryProgramCarriesTheProjectsVersion) {
  for (const ProgramResources& program : kPrograms) {
    SCOPED_TRACE(program.path);
    const VersionInfo info(wide(program.path));
    ASSERT_FALSE(info.empty());
    const VS_FIXEDFILEINFO fixed = info.fixed();
    EXPECT_EQ(fixed.dwSignature, VS_FFI_SIGNATURE);
    // MAKELONG takes the low word first, so the major number lands in the high word: version 1.2.3
    // gives 0x00010002 here and 0x00030000 in the next check.
    EXPECT_EQ(fixed.dwFileVersionMS, MAKELONG(kVersionMinor, kVersionMajor));
    EXPECT_EQ(fixed.dwFileVersionLS, MAKELONG(0, kVersionPatch));
    EXPECT_EQ(fixed.dwProductVersionMS, fixed.dwFileVersionMS);
    EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(info.text(L"ProductName"), L"Quellstone Simulator");
    EXPECT_EQ(info.text(L"ProductVersion"), wide(kVersion));
    EXPECT_EQ(info.text(L"FileVersion"), wide(kVersion));
    EXPECT_EQ(info.text(L"FileDescription"), wide(program.description));
    EXPECT_EQ(info.text(L"OriginalFilename"), std::filesystem::path(program.path).filename());
    EXPECT_NE(info.text(L"LegalCopyright").find(L"Copyright"), std::wstring::npos);
  }
}

// An icon group's entry as resource compilers write it.
#pragma pack(push, 2)
struct GroupIconEntry {
  BYTE width;  // 0 for 256
  BYTE height;
  BYTE colors;
  BYTE reserved;
  WORD planes;
  WORD bitsPerPixel;
  DWORD bytes;
  // With 2-byte packing an entry is 14 bytes. Default alignment would pad it to 16 because of the
  // DWORD, and every entry after the first would be read from the wrong offset.
  WORD id;
};
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
#pragma pack(pop)

// Maps a program for reading its resources without running it, and frees the mapping on
// destruction. Copying is deleted because two owners would free the same module twice.
struct LoadedAsData {
  explicit LoadedAsData(const std::wstring& path)
      : module(LoadLibraryExW(path.c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~LoadedAsData() {
    if (module) FreeLibrary(module);
  }
  LoadedAsData(const LoadedAsData&) = delete;
  LoadedAsData& operator=(const LoadedAsData&) = delete;
  HMODULE module;
};

// Returns the resource's bytes and size, or null and 0 if it is not found. The bytes lie in the
// mapped module, so they must not be used after it is freed.
std::pair<const BYTE*, DWORD> resource(HMODULE module, WORD id, LPCWSTR type) {
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
  if (!found) return {nullptr, 0};
  return {static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
          SizeofResource(module, found)};
}

// The width of the picture Windows makes of an icon image, or 0 if it makes none.
int decodedWidth(const BYTE* bits, DWORD size) {
  // Zero for both desired dimensions, without LR_DEFAULTSIZE, keeps the image's own size;
  // otherwise the width would say nothing about the resource.
  HICON icon = CreateIconFromResourceEx(const_cast<BYTE*>(bits), size, TRUE, 0x00030000, 0, 0,
                                        LR_DEFAULTCOLOR);
  if (!icon) return 0;
  ICONINFO info{};
  BITMAP bitmap{};
  if (GetIconInfo(icon, &info)) {
    // A monochrome icon has no colour bitmap, so the mask is measured instead. GetIconInfo creates
    // both bitmaps for the caller, hence the deletes that follow.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
  }
  DestroyIcon(icon);
  return bitmap.bmWidth;
}

TEST(IconResource, EveryProgramHasTheIconAtFourSizesInFullColour) {
  for (const ProgramResources& program : kPrograms) {
    SCOPED_TRACE(program.path);
    const LoadedAsData loaded(wide(program.path));
    ASSERT_NE(loaded.module, nullptr);
    const auto [group, groupSize] =
        resource(loaded.module, 1, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    ASSERT_GE(groupSize, sizeof(GroupIconHeader));
    const auto* header = reinterpret_cast<const GroupIconHeader*>(group);
    // Must pass before the entries are read, as it keeps the loop inside the resource: four
    // entries need 6 + 4 * 14 = 62 bytes.
    ASSERT_EQ(groupSize, sizeof(GroupIconHeader) + header->count * sizeof(GroupIconEntry));
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(group + sizeof(GroupIconHeader));
    std::set<int> sizes;
    for (WORD n = 0; n < header->count; ++n) {
      const GroupIconEntry& entry = entries[n];
      // A byte cannot hold 256, so that width is stored as 0.
      const int size = entry.width == 0 ? 256 : entry.width;
      sizes.insert(size);
      EXPECT_EQ(entry.bitsPerPixel, 32) << size << " px";
      // The group only describes the images; each one is a separate resource found by the entry's
      // id.
      const auto [bits, bytes] = resource(loaded.module, entry.id, MAKEINTRESOURCEW(3));  // RT_ICON
      ASSERT_NE(bits, nullptr) << size << " px";
      EXPECT_EQ(bytes, entry.bytes);
      EXPECT_EQ(decodedWidth(bits, bytes), size);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 256}));
  }
}

// The manifest as the system read it into this program's activation context.
TEST(Manifest, MakesTheProgramPerMonitorDpiAware) {
  wchar_t setting[32] = L"";
  SIZE_T length = 0;
  ASSERT_TRUE(QueryActCtxSettingsW(0, nullptr,
                                   L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                   L"dpiAwareness", setting, std::size(setting), &length));
  EXPECT_STREQ(setting, L"PerMonitorV2");
  // This confirms what the system applied to the thread. It gives the same value for both
  // per-monitor versions, so only the text check above tells V2 apart.
  EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
            DPI_AWARENESS_PER_MONITOR_AWARE);
}

TEST(Manifest, BindsTheCommonControlsOfVersionSix) {
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof redirection;
  // The flag makes the lookup return the activation context with an added reference, which
  // ReleaseActCtx gives back below.
  ASSERT_TRUE(FindActCtxSectionStringW(FIND_ACTCTX_SECTION_KEY_RETURN_HACTCTX, nullptr,
                                       ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                       &redirection))
      << "no assembly of the manifest redirects comctl32.dll";
  DWORD index = redirection.ulAssemblyRosterIndex;
  SIZE_T size = 0;
  // With no buffer this call only reports the size needed, so its failure is expected and the
  // result is not tested.
  QueryActCtxW(0, redirection.hActCtx, &index, AssemblyDetailedInformationInActivationContext,
               nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  ASSERT_TRUE(QueryActCtxW(0, redirection.hActCtx, &index,
                           AssemblyDetailedInformationInActivationContext, buffer.data(),
                           buffer.size(), &size));
  ReleaseActCtx(redirection.hActCtx);
  // The identity pointer leads into buffer, not into the released context, and the wstring copies
  // it.
  const std::wstring identity =
      reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data())
          ->lpAssemblyEncodedAssemblyIdentity;
  // rfind from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(identity.rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u) << identity;
  EXPECT_NE(identity.find(L"version=\"6."), std::wstring::npos) << identity;
}

TEST(Manifest, AsksForNoElevation) {
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level{};
  SIZE_T size = 0;
  // The run level has a fixed size, so one call is enough, without asking for the length first.
  ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, RunlevelInformationInActivationContext, &level,
                           sizeof level, &size));
  EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
  EXPECT_EQ(level.UiAccess, 0u);
}

}  // namespace
