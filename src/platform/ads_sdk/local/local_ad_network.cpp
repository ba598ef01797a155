/*
 * Simulates an ad network in memory, driven by the frame clock. A load gets its outcome when it is
 * ordered and waits in a list until OnFrame finds it due; a show fills the single on-screen slot
 * until the ad is closed. One mutex guards the changing state, and callbacks are gathered under it
 * but handed on after its release, because a callback may call straight back into the network. Ad
 * events leave through the event thread, consent completions through MainLoopExecutor.
 */
#include "platform/ads_sdk/local/local_ad_network.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/ads_sdk/main_loop_executor.h"

namespace Engine::Ads {
namespace {

// Later than any clock reading, so OnFrame keeps such a load pending until FinishPendingLoads
// gives it a real due time.
constexpr double kNever = std::numeric_limits<double>::infinity();
// The frame clock sums float frame times; a load due at 1 s must not miss the frame that
// reads 0.99999994 s.
constexpr double kClockSlack = 1e-4;

Reward TestReward() {
    return Reward{"Reward", 10};
}

FormError ConsentError(std::string message) {
    return FormError{1, std::move(message)};
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalNetworkSettings settings)
    : settings_(settings),
      events_(settings.eventsOnWorkerThread),
      random_(settings.seed),
      showCounts_(kAdFormatCount, 0) {}

// The worker must be joined before the members go: events_ is declared before mutex_ and so is
// destroyed after it, while a function still running may lock mutex_.
LocalAdNetwork::~LocalAdNetwork() {
    Stop();
}

// Call without mutex_ held. With the worker switched off, Post runs the function at once on this
// thread, and one that calls Load or Show would lock the same non-recursive mutex again.
void LocalAdNetwork::PostAll(Posts& posts) {
    for (auto& fn : posts)
        events_.Post(std::move(fn));
    posts.clear();
}

void LocalAdNetwork::Load(LoadOrder order, LoadDone done) {
    std::lock_guard lock(mutex_);
    if (stopped_)
        return;
    const FormatBehaviour& behaviour = settings_.For(order.format);
    loads_.push_back({order.format, order.unitId, order.request.Keywords(), order.orientation});

    // Starts out as a success; the branches below replace the outcome or the due time. With now_
    // at 12 and a delay of 1.5 the load falls due at 13.5.
    PendingLoad load{order.format, now_ + behaviour.loadDelay, std::nullopt, std::move(done)};
    if (behaviour.failure == LoadFailure::NeverLoads) {
        load.due = kNever;
    } else if (behaviour.failure == LoadFailure::LoadError) {
        load.outcome = AdError{0, "Internal error (local test network)."};
    } else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= behaviour.fillRate) {
        // The draw lies in [0, 1), so a fill rate of 1 always fills and 0 never does; at 0.75 a
        // draw of 0.8 ends here. The two failures above make no draw and leave the random sequence
        // where it was.
        load.outcome = AdError{3, "No fill."};
    }
    pending_.push_back(std::move(load));
}

void LocalAdNetwork::Show(AdFormat format, const std::string& unitId, ShowListener listener) {
    Posts posts;
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        // A refused show raises only failed: it is not counted, draws no paid value and leaves an
        // ad already on screen alone.
        std::optional<AdError> refusal;
        if (settings_.For(format).failure == LoadFailure::ShowError) {
            refusal = AdError{2, "The ad could not be shown (local test network)."};
        } else if (showing_) {
            refusal = AdError{4, "Another ad is on screen."};
        }
        if (refusal) {
            if (listener.failed)
                posts.push_back([f = listener.failed, e = *refusal] { f(e); });
        } else {
            const float countdown = IsRewardedFormat(format) ? settings_.rewardCountdown : 0.0f;
            const PaidValue paid{"USD",
                                 std::uniform_int_distribution<int64_t>(1000, 50000)(random_)};
            if (listener.presented)
                posts.push_back(listener.presented);
            if (listener.impression)
                posts.push_back(listener.impression);
            if (listener.paid)
                posts.push_back([f = listener.paid, paid] { f(paid); });
            // The posts above hold copies of the functions, so the listener can move into the
            // slot, where Earn and the closing methods find it.
            showing_ = Showing{{format, unitId, countdown, false}, std::move(listener)};
            ++showCounts_[static_cast<size_t>(format)];
        }
    }
    PostAll(posts);
}

// Call with mutex_ held. The flag is set even when nobody listens for the reward, so an ad whose
// countdown has paid does not pay again in WatchToEnd.
void LocalAdNetwork::Earn(Showing& showing, Posts& posts) {
    if (showing.ad.rewardEarned || !IsRewardedFormat(showing.ad.format))
        return;
    showing.ad.rewardEarned = true;
    showing.ad.rewardCountdown = 0;
    if (showing.listener.earned) {
        posts.push_back([f = showing.listener.earned] { f(TestReward()); });
    }
}

void LocalAdNetwork::CloseAd() {
    Posts posts;
    {
        std::lock_guard lock(mutex_);
        if (!showing_)
            return;
        if (showing_->listener.dismissed)
            posts.push_back(showing_->listener.dismissed);
        // The slot is free before dismissed is posted, so a handler can show the next ad at once.
        showing_.reset();
    }
    PostAll(posts);
}

void LocalAdNetwork::WatchToEnd() {
    Posts posts;
    {
        std::lock_guard lock(mutex_);
        if (!showing_)
            return;
        // Queued ahead of dismissed, so the listener hears of the reward before it hears that the
        // ad has closed.
        Earn(*showing_, posts);
        if (showing_->listener.dismissed)
            posts.push_back(showing_->listener.dismissed);
        showing_.reset();
    }
    PostAll(posts);
}

void LocalAdNetwork::OnFrame(float realtimeSinceStartup) {
    Posts posts;
    std::vector<PendingLoad> due;
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        // A clock that steps back counts as no time passed, so the countdown never grows.
        const double elapsed = std::max(0.0, realtimeSinceStartup - now_);
        now_ = realtimeSinceStartup;
        // Loads still waiting go to the front and due ones to the tail, each group in the order
        // asked for. At clock 2 the due times 1.5, 3, 2 become 3 | 1.5, 2, and the last two
        // complete in this frame.
        auto split =
            std::stable_partition(pending_.begin(), pending_.end(),
                                  [&](const PendingLoad& p) { return p.due > now_ + kClockSlack; });
        std::move(split, pending_.end(), std::back_inserter(due));
        pending_.erase(split, pending_.end());
        if (showing_ && IsRewardedFormat(showing_->ad.format) && !showing_->ad.rewardEarned) {
            showing_->ad.rewardCountdown -= static_cast<float>(elapsed);
            if (showing_->ad.rewardCountdown <= kClockSlack)
                Earn(*showing_, posts);
        }
    }
    for (auto& load : due) {
        if (load.done)
            events_.Post([done = std::move(load.done), e = load.outcome] { done(e); });
    }
    PostAll(posts);
}

void LocalAdNetwork::UpdateBanner(const BannerState& state) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(banners_.begin(), banners_.end(),
                           [&](const BannerState& b) { return b.id == state.id; });
    // A destroyed banner leaves the list, and one not in the list needs nothing done. Other states
    // replace the entry with the same id in place or are added at the end.
    if (state.destroyed) {
        if (it != banners_.end())
            banners_.erase(it);
    } else if (it != banners_.end()) {
        *it = state;
    } else {
        banners_.push_back(state);
    }
}

void LocalAdNetwork::Dispatch(std::function<void()> fn) {
    events_.Post(std::move(fn));
}

void LocalAdNetwork::UpdateConsent(const ConsentRequestParameters& parameters,
                                   ConsentCompletion done) {
    std::optional<FormError> error;
    {
        std::lock_guard lock(mutex_);
        // Recorded even when the update is set to fail; a failure leaves the status and
        // consentUpdated_ as they were.
        lastConsentRequest_ = parameters;
        if (settings_.consentFailure == ConsentFailure::Update) {
            error =
                ConsentError("The consent information could not be updated (local test network).");
        } else {
            consentUpdated_ = true;
            if (!settings_.consentRequired) {
                consentStatus_ = ConsentStatus::NotRequired;
            } else if (consentStatus_ != ConsentStatus::Obtained) {
                // An answer given earlier survives a new update: Obtained stays, while Unknown
                // becomes Required.
                consentStatus_ = ConsentStatus::Required;
            }
        }
    }
    MainLoopExecutor::ExecuteInUpdate([done = std::move(done), error] {
        if (done)
            done(error);
    });
}

bool LocalAdNetwork::IsConsentFormAvailable() const {
    std::lock_guard lock(mutex_);
    return consentUpdated_ && settings_.consentFormAvailable;
}

ConsentStatus LocalAdNetwork::GetConsentStatus() const {
    std::lock_guard lock(mutex_);
    return consentStatus_;
}

void LocalAdNetwork::LoadConsentForm(ConsentCompletion done) {
    std::optional<FormError> error;
    {
        std::lock_guard lock(mutex_);
        // Only success or an error is reported from here; ConsentForm::Load makes the form object
        // itself.
        if (settings_.consentFailure == ConsentFailure::Load) {
            error = ConsentError("The consent form could not be loaded (local test network).");
        } else if (!consentUpdated_ || !settings_.consentFormAvailable) {
            error =
                ConsentError("No consent form is available; update the consent information first.");
        }
    }
    MainLoopExecutor::ExecuteInUpdate([done = std::move(done), error] {
        if (done)
            done(error);
    });
}

void LocalAdNetwork::ShowConsentForm(ConsentCompletion done) {
    std::optional<FormError> error;
    {
        std::lock_guard lock(mutex_);
        if (settings_.consentFailure == ConsentFailure::Show) {
            error = ConsentError("The consent form could not be shown (local test network).");
        } else if (consentFormDone_) {
            error = ConsentError("A consent form is on screen already.");
        } else if (consentStatus_ == ConsentStatus::Required) {
            // The stored completion also marks the form as on screen, so it must not be empty;
            // ConsentForm::Show passes a lambda, which never is. It runs only after
            // AnswerConsentForm takes it out.
            consentFormDone_ = std::move(done);
            return;
        }
    }
    // Nothing to ask: the form closes at once.
    MainLoopExecutor::ExecuteInUpdate([done = std::move(done), error] {
        if (done)
            done(error);
    });
}

bool LocalAdNetwork::ConsentFormOnScreen() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(consentFormDone_);
}

void LocalAdNetwork::AnswerConsentForm(bool personalisedAds) {
    ConsentCompletion done;
    {
        std::lock_guard lock(mutex_);
        if (!consentFormDone_)
            return;
        // Taking the completion out also takes the form off screen. The exchange leaves the member
        // empty for certain, which a plain move does not promise.
        done = std::exchange(consentFormDone_, nullptr);
        consentStatus_ = ConsentStatus::Obtained;
        personalisedAds_ = personalisedAds;
    }
    MainLoopExecutor::ExecuteInUpdate([done = std::move(done)] { done(std::nullopt); });
}

std::optional<bool> LocalAdNetwork::PersonalisedAdsChosen() const {
    std::lock_guard lock(mutex_);
    return personalisedAds_;
}

std::optional<ConsentRequestParameters> LocalAdNetwork::LastConsentRequest() const {
    std::lock_guard lock(mutex_);
    return lastConsentRequest_;
}

std::vector<LocalAdNetwork::LoadRecord> LocalAdNetwork::Loads() const {
    std::lock_guard lock(mutex_);
    return loads_;
}

size_t LocalAdNetwork::LoadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    // Entries are never removed from loads_, so finished and failed loads count as well.
    return static_cast<size_t>(std::count_if(
        loads_.begin(), loads_.end(), [&](const LoadRecord& r) { return r.format == format; }));
}

size_t LocalAdNetwork::PendingLoadCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(pending_.begin(), pending_.end(),
                      [&](const PendingLoad& p) { return p.format == format; }));
}

void LocalAdNetwork::FinishPendingLoads(AdFormat format) {
    std::lock_guard lock(mutex_);
    for (PendingLoad& load : pending_) {
        // Takes effect in the next OnFrame. The outcome chosen in Load stays, so a load error
        // still fails, while a load that was due at kNever carries no error and succeeds.
        if (load.format == format)
            load.due = now_;
    }
}

size_t LocalAdNetwork::ShowCount(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return showCounts_[static_cast<size_t>(format)];
}

std::optional<LocalAdNetwork::OnScreenAd> LocalAdNetwork::OnScreen() const {
    std::lock_guard lock(mutex_);
    if (!showing_)
        return std::nullopt;
    return showing_->ad;
}

std::vector<BannerState> LocalAdNetwork::Banners() const {
    std::lock_guard lock(mutex_);
    return banners_;
}

void LocalAdNetwork::Settle() {
    // Waits without holding mutex_, since the events it waits for may call back into the network.
    events_.Settle();
}

void LocalAdNetwork::Stop() {
    // What the network still holds goes away outside the lock: it may own the last reference
    // to an ad and the functions that reach the game.
    std::vector<PendingLoad> pending;
    std::optional<Showing> showing;
    ConsentCompletion consentDone;
    {
        std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        // From here on Load, Show and OnFrame return without doing anything.
        stopped_ = true;
        pending.swap(pending_);
        showing.swap(showing_);
        consentDone = std::move(consentFormDone_);
    }
    // Must run without mutex_: it joins the worker, and a function still running there may be
    // waiting for that mutex. The locals above are destroyed after this, when the worker has
    // ended.
    events_.Stop();
}

}  // namespace Engine::Ads
