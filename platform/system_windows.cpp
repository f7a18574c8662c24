/*
 * Windows side of the system interface: paths go between UTF-8 and UTF-16, and files are opened
 * with CreateFileW and wrapped into stdio streams by StreamOver. File kinds come from file
 * attributes and handle types, and from std::filesystem for links. The folder sync does nothing,
 * while the file sync flushes the system's buffers for the handle.
 */
#include "platform/system.hpp"

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace sortilux {

namespace fs = std::filesystem;

fs::path PathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string PathToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

namespace {

std::string Utf8(const wchar_t* text, int length = -1) {
  // The first call only measures the output. With length -1 the count includes the terminating
  // zero, which is dropped after the second call fills the string.
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string out(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
  if (length < 0) out.pop_back();  // the terminating zero
  return out;
}

std::string SystemMessage(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

// A stdio stream over a Windows handle; closes the handle when that fails.
std::FILE* StreamOver(HANDLE handle, int flags, const char* mode) {
  // Once the descriptor exists it owns the handle, so _close releases both; before that, the
  // handle is closed directly.
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (fd < 0) {
    ::CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = ::_fdopen(fd, mode);
  if (!file) ::_close(fd);
  return file;
}

}  // namespace

FileKind KindOfFile(const fs::path& path, std::uintmax_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // GetFileAttributesExW does not follow a link, so a reparse point is resolved below through
  // std::filesystem.
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::kMissing : FileKind::kOther;
  }
  if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return FileKind::kOther;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    // A link: what it points at, when anything.
    std::error_code ec;
    const fs::file_status target = fs::status(path, ec);
    if (ec || !fs::is_regular_file(target)) return FileKind::kOther;
    if (size) *size = fs::file_size(path, ec);
    return ec ? FileKind::kOther : FileKind::kRegular;
  }
  // The high and low halves are joined: high 1 and low 0 give 4294967296 bytes.
  if (size) *size = (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return FileKind::kRegular;
}

OpenedFile OpenRegularFile(const fs::path& path) {
  OpenedFile opened;
  // Sharing read, write and delete lets other programs keep using the file while it is open here.
  const HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // CreateFileW refuses a folder with access denied, and KindOfFile tells that case apart from a
    // real permission error.
    if (error == ERROR_ACCESS_DENIED && KindOfFile(path) == FileKind::kOther) {
      opened.notRegular = true;  // a folder
    } else {
      opened.reason = SystemMessage(error);
    }
    return opened;
  }
  // A device (NUL, CON, COM1 in any folder) or a pipe is not a file on disk.
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::CloseHandle(handle);
    opened.notRegular = true;
    return opened;
  }
  opened.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  opened.file = StreamOver(handle, _O_RDONLY | _O_BINARY, "rb");
  if (!opened.file) opened.reason = std::strerror(errno);
  return opened;
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
  const std::wstring wideMode(mode, mode + std::strlen(mode));
  return ::_wfopen(path.c_str(), wideMode.c_str());
}

std::FILE* CreateNewFile(const fs::path& path) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Only an existing file maps to EEXIST; any other failure is reported as EACCES.
    errno = ::GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
    return nullptr;
  }
  return StreamOver(handle, _O_WRONLY | _O_BINARY, "wb");
}

bool SyncFile(std::FILE* file) {
  // Flushes the system's buffers for the handle; the stdio buffer must have been flushed before.
  return ::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)))) != 0;
}

void SyncFolder(const fs::path&) {}  // the rename is made durable by the file system

fs::path ExecutableFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the name was cut, so the buffer is doubled (260,
    // then 520, and so on) and the call is repeated.
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

std::string EnvironmentText(const char* name) {
  // The name is widened one char at a time, which keeps ASCII names intact.
  const std::wstring wideName(name, name + std::strlen(name));
  const wchar_t* value = ::_wgetenv(wideName.c_str());
  return value ? Utf8(value) : "";
}

std::optional<fs::path> SystemAppDataFolder() {
  PWSTR folder = nullptr;
  std::optional<fs::path> result;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder))) result = fs::path(folder);
  ::CoTaskMemFree(folder);
  return result;
}

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  // The arguments are taken from GetCommandLineW rather than argv, so characters outside the ANSI
  // code page survive. Entry 0, the program, is skipped.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  ::LocalFree(wide);
  return args;
}

void UseUtf8Output() {
  ::SetConsoleOutputCP(CP_UTF8);
  // Buffered output is flushed under the old mode before binary mode stops "\n" from becoming
  // "\r\n".
  std::fflush(stdout);
  std::fflush(stderr);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace sortilux
