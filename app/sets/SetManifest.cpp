/*
 * Reads a set's manifest into a MusicSet and never fails outright. A missing, oversized,
 * unreadable or non-JSON file gives a set named after its folder, with the problem in words. A
 * JSON object is read field by field through FieldReader, which copies each field of the right
 * type and records a fault for each wrong one, leaving that field at its default. Faults from the
 * top level and from every part are joined into the one problem text, which is empty when there
 * were none.
 */
#include "app/sets/SetManifest.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace zamrit {
namespace {

using Json = nlohmann::json;

// Declared ahead because Unread, defined first, names the set after its folder.
std::string FolderName(const std::filesystem::path& folder);

// A set whose manifest could not be read: named after its folder.
MusicSet Unread(const std::filesystem::path& folder, std::string problem) {
    MusicSet set;
    set.name = FolderName(folder);
    set.folder = folder;
    set.problem = std::move(problem);
    return set;
}

std::string FolderName(const std::filesystem::path& folder) {
    // Normalising removes dot segments such as "sets/./x"; a trailing separator is handled just
    // below.
    const std::filesystem::path normal = folder.lexically_normal();
    std::string name = normal.filename().string();
    // A trailing separator leaves the file name empty, so sets/baroque/ takes baroque from its
    // parent.
    if (name.empty()) name = normal.parent_path().filename().string();
    // For "." or "..", the name comes from the resolved path, so "." inside /home/u/sets/x gives
    // x.
    if (name.empty() || name == "." || name == "..") {
        std::error_code error;
        name = std::filesystem::weakly_canonical(folder, error).filename().string();
    }
    return name;
}

// Reads the fields of one object, noting every field present with the wrong type.
class FieldReader {
public:
    FieldReader(const Json& object, std::string where, std::vector<std::string>& faults)
        : object_(object), where_(std::move(where)), faults_(faults) {}

    void Text(const char* key, std::string& into) {
        if (const Json* value = Present(key)) {
            // A field of the wrong type records a fault and leaves `into` as it was.
            if (value->is_string())
                into = value->get<std::string>();
            else
                Fault(key, "text");
        }
    }
    void Number(const char* key, std::int32_t& into) {
        if (const Json* value = Present(key)) {
            // Checked as a 64-bit value first, so a number too large for 32 bits, such as
            // 3000000000, is a fault and not a truncated value.
            if (value->is_number_integer() && value->get<std::int64_t>() >= INT32_MIN &&
                value->get<std::int64_t>() <= INT32_MAX) {
                into = value->get<std::int32_t>();
            } else {
                Fault(key, "whole number");
            }
        }
    }
    void Texts(const char* key, std::vector<std::string>& into) {
        const Json* value = Present(key);
        if (value == nullptr) return;
        // A value that is not a list records one fault and adds nothing.
        if (!value->is_array()) return Fault(key, "list of texts");
        for (const Json& item : *value) {
            // The read stops at the first item that is not text: earlier items stay in `into` and
            // one fault is recorded.
            if (!item.is_string()) return Fault(key, "list of texts");
            into.push_back(item.get<std::string>());
        }
    }
    void Fault(const char* key, const char* wanted) {
        // The fault reads like part 2: "tempo" is not a whole number, with the prefix given for
        // each object.
        faults_.push_back(where_ + "\"" + key + "\" is not a " + wanted);
    }
    const Json* Present(const char* key) const {
        const auto found = object_.find(key);
        // An explicit null counts as absent, so it leaves the default and records no fault.
        return found == object_.end() || found->is_null() ? nullptr : &*found;
    }

private:
    const Json& object_;
    std::string where_;
    std::vector<std::string>& faults_;
};

MusicSet::Part ReadPart(const Json& object, std::size_t index, std::vector<std::string>& faults) {
    MusicSet::Part part;
    // Parts are numbered from 1 in fault texts.
    FieldReader fields(object, "part " + std::to_string(index + 1) + ": ", faults);
    fields.Text("files", part.files);
    fields.Text("form", part.form);
    fields.Text("section", part.section);
    fields.Text("key", part.key);
    fields.Number("keyFifths", part.keyFifths);
    fields.Text("metre", part.metre);
    fields.Number("tempo", part.tempo);
    fields.Texts("instruments", part.instruments);
    fields.Text("description", part.description);
    return part;
}

std::string JoinFaults(const std::vector<std::string>& faults) {
    std::string text;
    // Joined with semicolons, so faults a and b give "a; b".
    for (const std::string& fault : faults) text += (text.empty() ? "" : "; ") + fault;
    return text;
}

}  // namespace

bool SetManifest::IsIn(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / kFileName, error);
}

MusicSet SetManifest::Read(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    std::error_code error;
    // Checked before reading, so a missing path or a folder in its place gives a clear problem.
    if (!std::filesystem::is_regular_file(path, error)) {
        return Unread(folder, "set.json is missing");
    }
    // When the size can not be read, file_size returns its error value, the largest uintmax_t, so
    // that case also lands here.
    if (std::filesystem::file_size(path, error) > kMostBytes) {
        return Unread(folder, "set.json is too long");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A stream stopped by end of file counts as fully read; any other failed state means the file
    // could not be read.
    if (!in && !in.eof()) {
        return Unread(folder, "set.json can not be read");
    }
    return Parse(text, folder);
}

MusicSet SetManifest::Parse(std::string_view text, const std::filesystem::path& folder) {
    // Parsed without exceptions: malformed text gives a discarded value instead of throwing.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return Unread(folder, "set.json is not JSON");
    if (!document.is_object()) return Unread(folder, "set.json is not a JSON object");
    MusicSet set;
    set.folder = folder;
    std::vector<std::string> faults;
    FieldReader fields(document, "", faults);
    fields.Text("name", set.name);
    fields.Text("title", set.title);
    fields.Text("description", set.description);
    if (const Json* parts = fields.Present("parts")) {
        if (!parts->is_array()) {
            fields.Fault("parts", "list of objects");
        } else {
            for (std::size_t index = 0; index < parts->size(); ++index) {
                const Json& part = (*parts)[index];
                // Entries that are not objects are skipped but still counted, so later parts keep
                // their position numbers in fault texts.
                if (part.is_object())
                    set.parts.push_back(ReadPart(part, index, faults));
                else
                    faults.push_back("part " + std::to_string(index + 1) + " is not an object");
            }
        }
    }
    if (set.name.empty()) {
        set.name = FolderName(folder);
        // The folder's name is used instead, and the missing name is recorded only when nothing
        // else was wrong.
        if (faults.empty()) faults.push_back("set.json gives no name");
    }
    // Empty when every field had the right type and a name was given.
    set.problem = JoinFaults(faults);
    return set;
}

}  // namespace zamrit
