/*
 * Builds an MFiHeader either from defaults for a voice type or from bytes 0 to 12 of a file image,
 * where the file id decides how the voice code at offset 12 becomes the voice type.
 */
#include "mfi/MFiHeader.h"

#include "melody/core/ModuleReporter.h"

namespace zamrit {
namespace {

constexpr std::array<ErrorText, 3> kTexts{{
    {MFiHeader::kInternalError, "Internal Error occurred in MFiHeader!"},
    {MFiHeader::kWrongVoiceType, "MFi Voice type is wrong!"},
    {MFiHeader::kWrongHeaderSize, "Wrong MFi header size!"},
}};

constexpr ModuleReporter kReporter{"MFHD", kTexts, "Error occurred in MFiHeader!"};

constexpr MFiHeader::Id kMelo{'m', 'e', 'l', 'o'};
constexpr MFiHeader::Id kCmid{'c', 'm', 'i', 'd'};

constexpr std::size_t kMajorTypeOffset = 10;
constexpr std::size_t kMinorTypeOffset = 11;
constexpr std::size_t kVoiceCodeOffset = 12;

}  // namespace

// Types not listed, 250 and 252 among them, fall back to a type-1 "melo" header.
MFiHeader::MFiHeader(std::int32_t type) {
    switch (type) {
        case 4:
            id = kMelo, majorType = 1, minorType = 1, voiceType = type;
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 32:
            id = kMelo, majorType = 2, minorType = 1, voiceType = type;
            break;
        case kVoiceType254:
        case kVoiceType255:
            id = kCmid, majorType = 2, minorType = 1, voiceType = type;
            break;
        default:
            id = kMelo, majorType = 1, minorType = 1, voiceType = 1;
            break;
    }
}

MFiHeader::MFiHeader(const MFiBytes& fileBytes)
    : id(fileBytes.IdAt(0)), majorType(fileBytes.At(kMajorTypeOffset)), minorType(fileBytes.At(kMinorTypeOffset)) {
    const std::uint8_t voiceCode = fileBytes.At(kVoiceCodeOffset);
    if (id == kCmid) {
        // For "cmid" only code 1 gives 254; every other code gives 255.
        voiceType = voiceCode == 1 ? kVoiceType254 : kVoiceType255;
    } else if (id == kMelo) {
        // For "melo" the code is taken as the voice type unchecked.
        voiceType = voiceCode;
    } else {
        ReportError(kWrongVoiceType);
        // MFiData's Parse stops reading when it sees this value.
        voiceType = kWrongFileId;
    }
}

void MFiHeader::ReportError(ErrorCode code) { kReporter.Report(code); }

}  // namespace zamrit
