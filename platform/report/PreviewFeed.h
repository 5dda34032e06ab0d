#pragma once
// Lays a report out into a preview a few pages at a time, so that the first
// page is on screen while the rest are made. The window owns the preview and
// a timer; the feed shows the first page at once and the rest on the timer's
// ticks, which leave the window free for keys and clicks between them.
//
//   report::PreviewFeed feed_{CR, TmrPages};
//   feed_.Failed = [this](const report::Error& e) { ...tell it, close... };
//   feed_.start(job.start());      // the first page; throws report::Error
//   ...
//   if (feed_.finish()) print(CR.document());   // the whole document first
//
// A window that closes calls stop(), so that nothing of the run outlives it.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/report/Engine.h"
#include "platform/report/Error.h"
#include "platform/report/ReportJob.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Event.h"
#include "platform/ui/Timer.h"

namespace report {

class PreviewFeed {
public:
    // Pages laid out per tick: a tick of a long list takes a few hundredths
    // of a second, short enough not to be felt between keys.
    static constexpr std::size_t PagesPerTick = 20;

    // Takes over the timer's interval and Tick.
    PreviewFeed(ReportView& view, ui::Timer& timer);
    ~PreviewFeed();
    PreviewFeed(const PreviewFeed&) = delete;
    PreviewFeed& operator=(const PreviewFeed&) = delete;

    // Drops any run before, starts the view's document, lays out and shows
    // the first page; the rest follow on the timer. Throws report::Error,
    // into which any failure of the run is turned (then nothing is left
    // running).
    void start(std::unique_ptr<ReportJob::Progress> progress);
    // The same over an engine run made elsewhere.
    void start(std::unique_ptr<EngineRun> run, std::string title);

    // Lays out every page left (hourglass pointer meanwhile). True when the
    // view holds the whole document; false when the run failed: Failed has
    // been raised.
    bool finish();
    // Drops the run; the view keeps the pages it has.
    void stop();
    bool running() const { return run_ != nullptr; }

    // A page after the first could not be made, for any reason: the run and
    // its timer are stopped, and the window tells it.
    ui::Event<const Error&> Failed;

private:
    // Lays out up to `pages` more and hands them to the view; ends the run
    // when the report has ended. Throws report::Error.
    void step(std::size_t pages);
    void tick();

    ReportView& view_;
    ui::Timer& timer_;
    std::unique_ptr<EngineRun> run_;
};

} // namespace report
