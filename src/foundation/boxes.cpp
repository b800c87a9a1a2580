#include "foundation/boxes.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "foundation/language.h"
#include "foundation/user_interface.h"

namespace {

std::vector<HeldForOthers*> held;
int boxes_while_held = 0;
DeferredBoxes* deferring = nullptr;

} // namespace

HeldForOthers::HeldForOthers(std::function<void()> let_go, HeldThrough through)
    : let_go_(std::move(let_go)), through_(through), pumps_(PumpsRunning()) {
    held.push_back(this);
}

HeldForOthers::~HeldForOthers() {
    std::erase(held, this);
}

int LetGoOfHeld(bool asking) {
    std::vector<HeldForOthers*> going;
    std::erase_if(held, [&](HeldForOthers* each) {
        const bool kept = asking && each->through_ == HeldThrough::OwnQuestions;
        if (!kept)
            going.push_back(each);
        return !kept;
    });
    // Out of the list first: letting go of one may end another.
    for (HeldForOthers* each : going) {
        each->let_go_done_ = true;
        each->let_go_();
    }
    return int(going.size());
}

int BoxesWhileHeld() {
    return boxes_while_held;
}

DeferredBoxes::DeferredBoxes() {
    if (!deferring)
        deferring = this;
}

DeferredBoxes::~DeferredBoxes() {
    if (deferring == this)
        deferring = nullptr;
}

void DeferredBoxes::ShowNow() {
    if (deferring == this)
        deferring = nullptr;
    active_ = false;
    for (const Box& box : std::exchange(waiting_, {}))
        ShowBox(box);
}

Reply ShowBox(const Box& box, bool error_report) {
    if (deferring && deferring->active_ && !error_report && box.kind != Box::Question) {
        deferring->waiting_.push_back(box);
        return Reply::Ok;
    }
    // Never while unwinding: a guard's box then must not end the process.
    const bool own_way = std::ranges::any_of(held, [](const HeldForOthers* each) {
        return each->through_ == HeldThrough::OwnBoxes && each->pumps_ == PumpsRunning();
    });
    if (own_way && !error_report && std::uncaught_exceptions() == 0)
        throw UnitGivenUp{box.caption, box.text};
    // The error report ends the program: its box is the one that may come so. A claim kept through its
    // holder's questions is let go before one that tells by design.
    const bool unguarded = std::ranges::any_of(
        held, [](const HeldForOthers* each) { return each->through_ != HeldThrough::OwnQuestions; });
    if (LetGoOfHeld(!error_report && box.kind == Box::Question) > 0 && unguarded && !error_report)
        ++boxes_while_held;
    if (!error_report)
        return TheUser().Show(box);
    TheUser().ShowErrorReport(box);
    return Reply::Ok;
}

void BoxError(QObject* owner, const QString& text) {
    ShowBox({Box::Error, owner, "Error", text});
}

void BoxInfo(QObject* owner, const QString& caption, const QString& text) {
    ShowBox({Box::Info, owner, caption, text});
}

void BoxWarning(QObject* owner, const QString& caption, const QString& text) {
    ShowBox({Box::Warning, owner, caption, text});
}

bool BoxAsk(QObject* owner, const QString& caption, const QString& text, Reply preset) {
    return BoxAskEx(owner, caption, text, BoxButtons::YesNo, preset) == Reply::Yes;
}

Reply BoxAskEx(QObject* owner, const QString& caption, const QString& text, BoxButtons buttons,
               Reply preset) {
    const bool can_cancel = buttons == BoxButtons::YesNoCancel;
    const bool preset_offered = preset == Reply::No || (can_cancel && preset == Reply::Cancel);
    return ShowBox({Box::Question, owner, caption, text, can_cancel ? buttons : BoxButtons::YesNo,
                    preset_offered ? preset : Reply::Yes});
}

namespace {

QString CaptionOf(const UnitGivenUp& given) {
    return given.caption.isEmpty() || given.caption == "Error" ? Tr("Tidak tersimpan", "Not saved")
                                                               : given.caption;
}

} // namespace

void BoxGivenUp(QObject* owner, const UnitGivenUp& given, const QString& outcome) {
    BoxWarning(owner, CaptionOf(given), given.text + "\r\n\r\n" + outcome);
}

bool AskAfterGivenUp(QObject* owner, const UnitGivenUp& given, const QString& if_not) {
    return BoxAsk(owner, CaptionOf(given),
                  given.text + "\r\n\r\n" + Tr("Coba lagi ? Jika tidak, ", "Try again ? If not, ") + if_not,
                  Reply::Yes);
}
