/*
 * Registers the "dump" subcommand, which loads one MFi melody file with a chosen voice type and
 * prints what the loader kept. Its header, info chunks and each track's events go into one JSON
 * document, followed by the report lines recorded while loading. The header and info print as null
 * when the loaded data holds none, and PrintJson's result alone sets the exit code.
 */
#include "cli/DumpCommand.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/composition/Composition.h"
#include "cli/EventJson.h"
#include "cli/JsonOutput.h"
#include "mfi/MFiData.h"

namespace zamrit {
namespace {

struct DumpOptions {
    std::string file;
    // Used only when the file itself does not state a type, as the option's help text says.
    std::int32_t voiceType = 4;
};

nlohmann::ordered_json HeaderAsJson(const MFiHeader* header) {
    // A missing header becomes JSON null instead of an object with empty fields.
    if (header == nullptr) return nullptr;
    return {
        {"id", header->IdText()},
        {"majorType", header->majorType},
        {"minorType", header->minorType},
        {"voiceType", header->voiceType},
    };
}

nlohmann::ordered_json InfoAsJson(const MFiInfo* info) {
    if (info == nullptr) return nullptr;
    nlohmann::ordered_json chunks = nlohmann::ordered_json::object();
    // Empty slots are skipped, and chunks are keyed by their id text, so a later slot with the
    // same id replaces an earlier one in the output.
    for (std::size_t slot = 0; slot < MFiInfo::kSlotCount; ++slot) {
        const MFiInfoChunk* chunk = info->Slot(slot);
        if (chunk == nullptr) continue;
        chunks[chunk->IdText()] = {{"length", chunk->length}, {"data", HexBytes(chunk->Bytes())}};
    }
    // parsedSize comes from the info block itself, next to the chunks it holds.
    return {{"parsedSize", info->parsedSize}, {"chunks", chunks}};
}

nlohmann::ordered_json TracksAsJson(const MFiData& data) {
    nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
    // Tracks are listed from 0 to trackCount - 1, each with its stored index and size next to its
    // events.
    for (std::int32_t i = 0; i < data.trackCount; ++i) {
        const MFiTrack& track = *data.GetTrack(i);
        tracks.push_back({
            {"index", track.index},
            {"id", track.IdText()},
            {"size", track.size},
            {"events", EventsToJson(track.trackData->Events())},
        });
    }
    return tracks;
}

nlohmann::ordered_json DumpAsJson(const DumpOptions& options, const RecordingMessageSink& reports) {
    // The voice type is passed to the loader, but the printed voiceType is read back from the
    // loaded data, so it shows the type actually used.
    const std::unique_ptr<MFiData> loaded = LoadMelodyFile(options.file, options.voiceType);
    const MFiData& data = *loaded;
    return {
        {"file", options.file},
        {"voiceType", data.voiceType},
        {"trackCount", data.trackCount},
        {"header", HeaderAsJson(data.header.get())},
        {"info", InfoAsJson(data.info.get())},
        {"tracks", TracksAsJson(data)},
        {"reports", ReportsToJson(reports)},
    };
}

}  // namespace

void RegisterDumpCommand(CLI::App& app, CommandAction& action) {
    // The options live in a shared_ptr because the CLI binds to their fields and the stored action
    // reads them after this function has returned.
    auto options = std::make_shared<DumpOptions>();
    CLI::App* command = app.add_subcommand("dump", "Load an MFi melody file and show what it holds");
    command->add_option("FILE", options->file, "The MFi file")->required();
    command->add_option("--voice-type", options->voiceType,
                        "Voice type to load with (default 4; the file's own type wins)");
    command->callback([&action, options] {
        action = [options](RecordingMessageSink& reports) {
            // Ids and chunk texts are raw bytes: anything that is not UTF-8 shows as U+FFFD.
            return PrintJson("dump", DumpAsJson(*options, reports)) ? kExitClean : kExitReported;
        };
    });
}

}  // namespace zamrit
