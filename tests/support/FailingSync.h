#pragma once

#include "Seams.h"

#include <cerrno>
#include <memory>

// A disk whose sync fails as that of a network home or of a stick pulled out does (EIO), and which
// counts the syncs asked of it: while a FailingSync lives, the syncs from the `from`-th on fail; from
// 0, none fails and it only counts. The system's own disk comes back when it goes.
//
//     FailingSync disk;          // every sync fails
//     FailingSync counted(0);    // none fails
//     QCOMPARE(counted.syncs(), 1);
class FailingSync {
public:
    explicit FailingSync(int from = 1) : m_state(std::make_shared<State>()) {
        m_state->from = from;
        Seams::install(std::make_unique<Disk>(m_state));
    }
    ~FailingSync() { Seams::install(std::unique_ptr<DiskService>()); }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    int syncs() const { return m_state->syncs; }

private:
    struct State {
        int from = 1;
        int syncs = 0;
    };
    class Disk : public DiskService {
    public:
        explicit Disk(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        int sync(int) override {
            ++m_state->syncs;
            return m_state->from > 0 && m_state->syncs >= m_state->from ? EIO : 0;
        }

    private:
        std::shared_ptr<State> m_state;
    };

    std::shared_ptr<State> m_state;
};
