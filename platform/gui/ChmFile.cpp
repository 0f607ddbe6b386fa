/*
 * Wraps a chm_lib handle that its deleter closes; Read resolves a topic to an object and copies
 * all of it into a string.
 */
#include "platform/gui/ChmFile.h"

#include <chm_lib.h>

namespace zamrit {

void ChmFile::Closer::operator()(chmFile* file) const { chm_close(file); }

std::optional<ChmFile> ChmFile::Open(const std::filesystem::path& path) {
    std::error_code error;
    // The error-code overload reports a missing path or a folder as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    chmFile* file = chm_open(path.c_str());
    if (file == nullptr) return std::nullopt;
    return ChmFile(file);
}

std::optional<std::string> ChmFile::Read(const std::string& topic) const {
    // Object names are looked up with a leading slash, so "top.htm" becomes "/top.htm".
    const std::string object = topic.starts_with('/') ? topic : "/" + topic;
    chmUnitInfo unit{};
    if (chm_resolve_object(file_.get(), object.c_str(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(unit.length), '\0');
    if (unit.length == 0) return bytes;
    const LONGINT64 read = chm_retrieve_object(file_.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                               static_cast<LONGINT64>(unit.length));
    // A short read counts as failure, not as a partial topic.
    if (read < 0 || static_cast<LONGUINT64>(read) != unit.length) return std::nullopt;
    return bytes;
}

}  // namespace zamrit
