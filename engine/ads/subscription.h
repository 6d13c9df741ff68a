#pragma once
// Handlers with owned lifetimes. Subscribing gives a Subscription token; when the token ends
// (its owner, say a scene's manager, is destroyed, or Reset is called) the handler is gone and
// is never called again, even for an event already being delivered. Tokens may outlive the
// signal. Single-threaded: everything runs on the main thread.
//
// A handler that throws ends only its own call: one error line is written and the delivery goes
// on to the next handler, so one broken scene object cannot swallow another's events.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace st::ads {

namespace detail {

class HandlerTableBase {
public:
    virtual ~HandlerTableBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};

}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::HandlerTableBase> table, std::uint64_t id)
        : table_(std::move(table)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : table_(std::move(other.table_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            table_ = std::move(other.table_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto table = table_.lock(); table && id_ != 0) table->Remove(id_);
        table_.reset();
        id_ = 0;
    }
    bool Active() const { return id_ != 0 && !table_.expired(); }

private:
    std::weak_ptr<detail::HandlerTableBase> table_;
    std::uint64_t id_ = 0;
};

namespace detail {

template <typename Event>
class HandlerTable final : public HandlerTableBase {
public:
    using Handler = std::function<void(const Event&)>;

    std::uint64_t Add(Handler handler) {
        const std::uint64_t id = ++last_id_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
        return id;
    }

    void Remove(std::uint64_t id) override {
        std::erase_if(entries_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->removed = true;  // a delivery holding a copy of the list skips it
            return true;
        });
    }

    // Calls each handler subscribed when the delivery began and still subscribed when its turn
    // comes, in the order of subscription. target 0 means all; otherwise only that one.
    void Deliver(const Event& event, std::uint64_t target = 0) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const std::shared_ptr<Entry>& entry : snapshot) {
            if (entry->removed || (target != 0 && entry->id != target)) continue;
            try {
                entry->handler(event);  // entry is kept alive by the snapshot during the call
            } catch (const std::exception& e) {
                Log::Error(std::string("ads: an event handler failed: ") + e.what());
            } catch (...) {
                Log::Error("ads: an event handler failed");
            }
        }
    }

    bool Has(std::uint64_t id) const {
        for (const auto& e : entries_) {
            if (e->id == id) return true;
        }
        return false;
    }
    std::size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t id;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t last_id_ = 0;
};

}  // namespace detail

// A list of handlers of one event type.
template <typename Event>
class Signal {
public:
    using Handler = typename detail::HandlerTable<Event>::Handler;

    Subscription Subscribe(Handler handler) {
        const std::uint64_t id = table_->Add(std::move(handler));
        return Subscription(table_, id);
    }
    void Deliver(const Event& event) { table_->Deliver(event); }
    std::size_t HandlerCount() const { return table_->Count(); }

private:
    std::shared_ptr<detail::HandlerTable<Event>> table_ =
        std::make_shared<detail::HandlerTable<Event>>();
};

// One-shot callbacks addressed by request: each request gets its own handler, delivered once.
template <typename Result>
class CallbackTable {
public:
    using Callback = typename detail::HandlerTable<Result>::Handler;

    // The token and the id that Deliver addresses.
    std::pair<Subscription, std::uint64_t> Add(Callback callback) {
        const std::uint64_t id = table_->Add(std::move(callback));
        return {Subscription(table_, id), id};
    }
    // Calls the request's callback if its token still lives, then forgets it.
    void Deliver(std::uint64_t id, const Result& result) {
        table_->Deliver(result, id);
        table_->Remove(id);
    }
    std::size_t PendingCount() const { return table_->Count(); }

private:
    std::shared_ptr<detail::HandlerTable<Result>> table_ =
        std::make_shared<detail::HandlerTable<Result>>();
};

}  // namespace st::ads
