/*
 * Free engines, each with its font, wait in free_, and the fonts being loaded are listed in
 * loadingFonts_; both are guarded by mutex_, and loaded_ is signalled whenever either changes.
 * Lend takes a free engine, waits for a load of the same font, or marks the font and loads one
 * itself. Preload starts the same load on a new thread and keeps the result. Loans come back
 * through TakeBack, which resets an engine before it is free again.
 */
#include "platform/outputs/synth/SynthEngineCache.h"

#include <algorithm>

namespace zamrit {

SynthEngineCache::Loan::Loan(Loan&& other) noexcept
    : cache_(other.cache_), soundFont_(std::move(other.soundFont_)), engine_(std::move(other.engine_)) {
    // The moved-from loan no longer points at the cache, so its destructor gives nothing back.
    other.cache_ = nullptr;
}

SynthEngineCache::Loan& SynthEngineCache::Loan::operator=(Loan&& other) noexcept {
    if (this != &other) {
        // The engine held before goes back to the cache before this loan takes the other's.
        Return();
        cache_ = other.cache_;
        soundFont_ = std::move(other.soundFont_);
        engine_ = std::move(other.engine_);
        other.cache_ = nullptr;
    }
    return *this;
}

void SynthEngineCache::Loan::Return() {
    // An empty loan, from the default constructor or a failed Lend, has no cache or engine and
    // gives nothing back.
    if (cache_ != nullptr && engine_ != nullptr) cache_->TakeBack(soundFont_, std::move(engine_));
    engine_.reset();
    cache_ = nullptr;
}

SynthEngineCache::~SynthEngineCache() {
    // The threads are moved out under the lock and joined outside it, because each preloader's
    // Load takes mutex_ when it ends.
    std::vector<std::thread> preloaders;
    {
        std::lock_guard lock(mutex_);
        preloaders.swap(preloaders_);
    }
    for (auto& preloader : preloaders) preloader.join();
}

bool SynthEngineCache::IsLoadingLocked(const std::string& soundFont) const {
    return std::find(loadingFonts_.begin(), loadingFonts_.end(), soundFont) != loadingFonts_.end();
}

std::unique_ptr<FluidSynthEngine> SynthEngineCache::Load(const std::string& soundFont, bool keep) {
    // Called with the font marked as loading; the load itself runs unlocked. A kept engine is
    // free before the mark goes, so that nobody waiting finds neither.
    std::unique_ptr<FluidSynthEngine> engine = loader_(soundFont);
    // loads_ counts only successful loads.
    if (engine != nullptr) ++loads_;
    std::lock_guard lock(mutex_);
    // The mark was pushed by Lend or Preload before the load began, so find always reaches it.
    loadingFonts_.erase(std::find(loadingFonts_.begin(), loadingFonts_.end(), soundFont));
    --loading_;
    if (engine != nullptr) {
        // Another font's engines are not wanted any more: their memory goes.
        std::erase_if(free_, [&](const Free& entry) { return entry.soundFont != soundFont; });
        // A preload keeps its engine in free_; for Lend the engine is returned to the borrower
        // instead.
        if (keep) free_.push_back({soundFont, std::move(engine)});
    }
    loaded_.notify_all();
    return engine;
}

SynthEngineCache::Loan SynthEngineCache::Lend(const std::string& soundFont) {
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto free = std::find_if(free_.begin(), free_.end(),
                                           [&](const Free& entry) { return entry.soundFont == soundFont; });
            if (free != free_.end()) {
                std::unique_ptr<FluidSynthEngine> engine = std::move(free->engine);
                free_.erase(free);
                return Loan(*this, soundFont, std::move(engine));
            }
            if (!IsLoadingLocked(soundFont)) break;
            // Woken by Load or TakeBack; the loop looks again, because another waiter may have
            // taken the engine first.
            loaded_.wait(lock);
        }
        // With no engine free or loading, this caller marks the font, so later callers wait for
        // its load.
        loadingFonts_.push_back(soundFont);
        ++loading_;
    }
    std::unique_ptr<FluidSynthEngine> engine = Load(soundFont, false);
    if (engine == nullptr) return Loan();
    return Loan(*this, soundFont, std::move(engine));
}

void SynthEngineCache::Preload(const std::string& soundFont) {
    std::lock_guard lock(mutex_);
    const bool present =
        std::any_of(free_.begin(), free_.end(), [&](const Free& entry) { return entry.soundFont == soundFont; });
    // Nothing starts when an engine for the font is free or a load of it is under way.
    if (present || IsLoadingLocked(soundFont)) return;
    loadingFonts_.push_back(soundFont);
    ++loading_;
    // soundFont is captured by value because the thread outlives the caller's string.
    preloaders_.emplace_back([this, soundFont] { Load(soundFont, true); });
}

void SynthEngineCache::TakeBack(const std::string& soundFont, std::unique_ptr<FluidSynthEngine> engine) {
    // The reset runs outside the lock, since draining the reverb renders audio.
    engine->Reset();
    std::lock_guard lock(mutex_);
    free_.push_back({soundFont, std::move(engine)});
    loaded_.notify_all();
}

SynthEngineCache& SynthEngines() {
    static SynthEngineCache cache;
    return cache;
}

}  // namespace zamrit
