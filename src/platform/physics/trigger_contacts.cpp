/*
 * Turns the overlapping pairs of two successive steps into enter, stay and leave callbacks. Report
 * sorts the new pairs, compares them with the stored set, plans the deliveries, stores the new set
 * and only then calls behaviours. Callbacks can change the scene, so a delivery is checked against
 * the colliders' registrations before and during sending.
 */
#include "platform/physics/trigger_contacts.h"

#include <algorithm>
#include <tuple>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Engine::PhysicsDetail {
namespace {

// Order numbers give the reports a repeatable order, which comparing pointers would not. Pairs
// with equal numbers in the same places count as one.
auto Key(const TriggerPair& pair) {
    return std::make_tuple(pair.first->order, pair.second->order);
}

bool Before(const TriggerPair& a, const TriggerPair& b) {
    return Key(a) < Key(b);
}

bool Same(const TriggerPair& a, const TriggerPair& b) {
    return Key(a) == Key(b);
}

}  // namespace

enum class ContactKind { Enter, Stay, Leave };

// A report planned after the step. It holds references, not entries: a callback earlier in the
// list may switch off or destroy either collider, and then this report is dropped.
struct Delivery {
    ContactKind kind;
    Ref<Collider> first;
    Ref<Collider> second;
    uint64_t firstRegistration;
    uint64_t secondRegistration;
};

// Reads the registration of a collider through the friendship the module has with it.
class ContactDeliverer {
  public:
    static bool StillPaired(const Delivery& d) {
        return Registered(d.first.Get(), d.firstRegistration) &&
               Registered(d.second.Get(), d.secondRegistration);
    }

    static void Deliver(const Delivery& d) {
        SendTo(d, d.first.Get()->Object(), *d.second.Get());
        // Callbacks on the first object may have switched off either collider.
        if (StillPaired(d))
            SendTo(d, d.second.Get()->Object(), *d.first.Get());
    }

  private:
    // A collider that is gone or has no entry fails, and so does one whose entry carries another
    // number: a report planned with registration 7 is dropped if the entry now has 9.
    static bool Registered(const Collider* collider, uint64_t registration) {
        return collider && collider->simulation_.entry &&
               collider->simulation_.entry->registration == registration;
    }

    static void SendTo(const Delivery& d, SceneObject& object, Collider& other) {
        // The receivers are fixed before the first callback, so a callback that adds or removes
        // behaviours does not change the list being walked.
        std::vector<Ref<Behaviour>> receivers;
        for (Behaviour* b : object.GetComponents<Behaviour>())
            receivers.emplace_back(b);
        for (auto& ref : receivers) {
            if (!StillPaired(d))
                return;
            Behaviour* b = ref.Get();
            if (!b || !b->IsActiveAndEnabled())
                continue;
            switch (d.kind) {
                case ContactKind::Enter:
                    b->OnTriggerEnter(other);
                    break;
                case ContactKind::Stay:
                    b->OnTriggerStay(other);
                    break;
                case ContactKind::Leave:
                    b->OnTriggerLeave(other);
                    break;
            }
        }
    }
};

void TriggerContacts::Report(std::vector<TriggerPair> overlapping) {
    std::sort(overlapping.begin(), overlapping.end(), Before);
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end(), Same), overlapping.end());

    auto plan = [](ContactKind kind, const TriggerPair& pair) {
        return Delivery{kind, Ref<Collider>(pair.first->collider),
                        Ref<Collider>(pair.second->collider), pair.first->registration,
                        pair.second->registration};
    };
    std::vector<Delivery> deliveries;
    // Both sets are sorted by Before, as binary_search needs. With (1,4) and (2,3) stored and
    // (2,3) and (2,5) new, the plan is leave (1,4), stay (2,3), enter (2,5).
    for (const TriggerPair& was : overlapping_) {
        if (!std::binary_search(overlapping.begin(), overlapping.end(), was, Before))
            deliveries.push_back(plan(ContactKind::Leave, was));
    }
    for (const TriggerPair& now : overlapping) {
        bool stays = std::binary_search(overlapping_.begin(), overlapping_.end(), now, Before);
        deliveries.push_back(plan(stays ? ContactKind::Stay : ContactKind::Enter, now));
    }
    // The new set is in place before any callback runs, so a collider switched off from a
    // callback is forgotten from it.
    overlapping_ = std::move(overlapping);

    for (const Delivery& d : deliveries) {
        if (ContactDeliverer::StillPaired(d))
            ContactDeliverer::Deliver(d);
    }
}

// Erasing keeps the remaining pairs sorted for the next Report. It has to happen while the entry
// is alive, since Report reads order numbers through the stored pointers.
void TriggerContacts::Forget(const ColliderEntry& entry) {
    std::erase_if(overlapping_, [&](const TriggerPair& pair) {
        return pair.first == &entry || pair.second == &entry;
    });
}

}  // namespace Engine::PhysicsDetail
