/*
 * Shows each listed warning once until a reset with code 0. Codes it does not list go to the
 * module's ordinary reporter every time.
 */
#include "melody/core/OnceOnlyWarnings.h"

namespace zamrit {

OnceOnlyWarnings::OnceOnlyWarnings(const ModuleReporter& module, std::span<const ErrorText> warnings)
    : module_(module), warnings_(warnings), shown_(warnings.size()) {}

void OnceOnlyWarnings::Report(ErrorCode code) {
    if (code == 0) {
        for (std::atomic<bool>& flag : shown_) flag.store(false);
        return;
    }
    for (std::size_t i = 0; i < warnings_.size(); ++i) {
        if (warnings_[i].code != code) continue;
        // exchange tests and sets the flag atomically, so concurrent callers show a listed warning
        // only once.
        if (!shown_[i].exchange(true)) {
            ShowErrorMessage(FormatReportLine(module_.Tag(), code, warnings_[i].text));
        }
        return;
    }
    module_.Report(code);
}

}  // namespace zamrit
