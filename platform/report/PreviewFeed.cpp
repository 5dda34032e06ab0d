/*
 * Feeds a running report into the preview a few pages at a time, so that the window can be used
 * while the rest is made. start makes the first page at once and then lets the timer go on; each
 * tick calls step, which moves finished pages from the run to the view. finish makes all the
 * remaining pages in one go. run_ is set only while a report is in progress, and stop clears it
 * together with the timer.
 */
#include "platform/report/PreviewFeed.h"

#include <limits>
#include <utility>

#include "platform/ui/Services.h"

namespace report {

namespace {

// A report job's run as the feed drives it.
class ProgressRun : public EngineRun {
public:
    explicit ProgressRun(std::unique_ptr<ReportJob::Progress> progress) : progress_(std::move(progress)) {}
    bool advance(std::size_t pages) override { return progress_->advance(pages); }
    bool finished() const override { return progress_->finished(); }
    std::vector<print::Page> takePages() override { return progress_->takePages(); }
    std::vector<PageCountPatch> pageCountPatches() const override { return progress_->pageCountPatches(); }
    long detailCount() const override { return progress_->detailCount(); }
    EngineResult finish() override
    {
        // Repeats until advance reports the end. Only the pages go into the result; the page count
        // patches are asked for separately.
        while (!advance(std::numeric_limits<std::size_t>::max())) {
        }
        EngineResult result;
        result.document.pages = takePages();
        return result;
    }

private:
    std::unique_ptr<ReportJob::Progress> progress_;
};

} // namespace

PreviewFeed::PreviewFeed(ReportView& view, ui::Timer& timer) : view_(view), timer_(timer)
{
    timer_.setEnabled(false);
    timer_.setInterval(1);
    timer_.Tick = [this] { tick(); };
}

PreviewFeed::~PreviewFeed() = default;

void PreviewFeed::start(std::unique_ptr<ReportJob::Progress> progress)
{
    // The title is read in a statement of its own, since progress is moved away in the next one.
    std::string title = progress->title();
    start(std::make_unique<ProgressRun>(std::move(progress)), std::move(title));
}

void PreviewFeed::start(std::unique_ptr<EngineRun> run, std::string title)
{
    // A run still in progress is dropped before the view begins the new document, so its pages
    // cannot mix with the new ones.
    stop();
    view_.startDocument(std::move(title));
    run_ = std::move(run);
    try {
        step(1);
    } catch (const std::exception& e) {
        // A failure on the first page goes to the caller as an exception; later ones, from tick or
        // finish, are raised through Failed.
        stop();
        throw RunFailure(e);
    }
    // A one-page report may already have ended inside step, which cleared run_; the timer then
    // stays off.
    if (run_)
        timer_.setEnabled(true);
}

void PreviewFeed::step(std::size_t pages)
{
    const bool ended = run_->advance(pages);
    std::vector<print::Page> made = run_->takePages();
    view_.appendPages(std::move(made));
    if (ended) {
        // The patches are copied before stop destroys the run, and the view gets them after the
        // last pages have been appended.
        const std::vector<PageCountPatch> patches = run_->pageCountPatches();
        stop();
        view_.finishDocument(patches);
    }
}

void PreviewFeed::tick()
{
    if (!run_) {
        timer_.setEnabled(false);
        return;
    }
    try {
        step(PagesPerTick);
    } catch (const std::exception& e) {
        // Stopped before the event is raised, so no further tick repeats the failure and a handler
        // finds the feed idle.
        stop();
        Failed.raise(RunFailure(e));
    }
}

bool PreviewFeed::finish()
{
    if (!run_)
        return view_.complete();
    const ui::MousePointer before = ui::mousePointer();
    ui::setMousePointer(ui::MousePointer::Hourglass);
    try {
        step(std::numeric_limits<std::size_t>::max());
    } catch (const std::exception& e) {
        stop();
        // The pointer is restored before Failed is raised, so a message shown by its handler does
        // not appear under the hourglass.
        ui::setMousePointer(before);
        Failed.raise(RunFailure(e));
        return false;
    }
    ui::setMousePointer(before);
    return true;
}

void PreviewFeed::stop()
{
    timer_.setEnabled(false);
    run_.reset();
}

} // namespace report
