#pragma once
// A failure put into one chosen database step while it lives, for the tests
// that act out what a clerk sees when a write, or the read after a stored
// write, fails. The test's own rows (written before it starts) are never
// touched.
#include <sqlite3.h>

#include <string>

#include "platform/db/WriteFailure.h"

namespace testsupport {

// The k-th write step from now (1 = the first: a BEGIN IMMEDIATE, a statement
// that changes rows, or a COMMIT) fails as a busy file would (the BEGIN, the
// COMMIT, a write outside a transaction) or as a full disk (a change inside a
// transaction).
class FailingWriteStep {
public:
    explicit FailingWriteStep(int k) : k_(k)
    {
        db::injectWriteFailures([this](const std::string&, db::WriteStep step, bool inTransaction) {
            if (++steps_ != k_)
                return SQLITE_OK;
            reached_ = true;
            return step == db::WriteStep::Change && inTransaction ? SQLITE_FULL : SQLITE_BUSY;
        });
    }
    ~FailingWriteStep() { db::injectWriteFailures({}); }
    FailingWriteStep(const FailingWriteStep&) = delete;
    FailingWriteStep& operator=(const FailingWriteStep&) = delete;

    bool reached() const { return reached_; }
    int steps() const { return steps_; }

private:
    int k_;
    int steps_ = 0;
    bool reached_ = false;
};

// The first read from now fails as a busy file would: the read a command
// starts with; or the first whose statement names `naming`, when one is
// given (a window's opening, after reads of the command that handle their
// own failure).
class FailingFirstRead {
public:
    explicit FailingFirstRead(std::string naming = {})
    {
        db::injectReadFailures([this, naming = std::move(naming)](const std::string&, const char* sql) {
            if (reached_ || (!naming.empty() && std::string(sql).find(naming) == std::string::npos))
                return SQLITE_OK;
            reached_ = true;
            return SQLITE_BUSY;
        });
    }
    ~FailingFirstRead() { db::injectReadFailures({}); }
    FailingFirstRead(const FailingFirstRead&) = delete;
    FailingFirstRead& operator=(const FailingFirstRead&) = delete;

    bool reached() const { return reached_; }

private:
    bool reached_ = false;
};

// Every read whose statement names `naming` (every read, when empty) fails
// as a busy file would while one lives: another workstation holds the file
// for longer than the clerk's tries.
class FailingReads {
public:
    explicit FailingReads(std::string naming = {})
    {
        db::injectReadFailures([naming = std::move(naming)](const std::string&, const char* sql) {
            return naming.empty() || std::string(sql).find(naming) != std::string::npos ? SQLITE_BUSY : SQLITE_OK;
        });
    }
    ~FailingReads() { db::injectReadFailures({}); }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

// The first read after the first COMMIT from now fails as a busy file
// would: the read that shows the next screen after a stored write.
class FailingReadAfterCommit {
public:
    FailingReadAfterCommit()
    {
        db::injectWriteFailures([this](const std::string&, db::WriteStep step, bool) {
            if (step == db::WriteStep::Commit)
                ++commits_;
            return SQLITE_OK;
        });
        db::injectReadFailures([this](const std::string&, const char*) {
            if (commits_ == 0 || reached_)
                return SQLITE_OK;
            reached_ = true;
            return SQLITE_BUSY;
        });
    }
    ~FailingReadAfterCommit()
    {
        db::injectWriteFailures({});
        db::injectReadFailures({});
    }
    FailingReadAfterCommit(const FailingReadAfterCommit&) = delete;
    FailingReadAfterCommit& operator=(const FailingReadAfterCommit&) = delete;

    bool reached() const { return reached_; }
    int commits() const { return commits_; }

private:
    int commits_ = 0;
    bool reached_ = false;
};

}  // namespace testsupport
