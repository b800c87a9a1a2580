#pragma once

#include <QString>
#include <functional>
#include <vector>

class QObject;
struct Box;

// Every modal message of the program. An owner that is not a window is dropped. Texts are plain, already
// in the user's language, and may break lines with "\n" or "\r\n".

enum class Reply { Abort, Cancel, Ignore, No, Ok, Retry, Yes };
enum class BoxButtons { Ok = 0, YesNoCancel = 3, YesNo = 4 };

void BoxError(QObject* owner, const QString& text);
void BoxInfo(QObject* owner, const QString& caption, const QString& text);
void BoxWarning(QObject* owner, const QString& caption, const QString& text);

/// True for Yes. `preset` is the button that Enter presses.
bool BoxAsk(QObject* owner, const QString& caption, const QString& text, Reply preset = Reply::No);
/// Any buttons but YesNoCancel mean YesNo, and a preset that is not among them means Yes.
Reply BoxAskEx(QObject* owner, const QString& caption, const QString& text, BoxButtons buttons, Reply preset);

/// What a HeldForOthers keeps through. A claim that its holder's own questions may keep (a restore's: the
/// other computers are told that it runs and may try again, never wait) is let go only before a box that
/// tells and before the error report. One kept through its holder's own boxes (the books hold) has a box on
/// its holder's way raise UnitGivenUp in its place.
enum class HeldThrough { Nothing, OwnQuestions, OwnBoxes };

/// What other computers wait for while this process has it: the books hold, a backup's freeze. No box may
/// keep them waiting. Where HeldThrough::OwnBoxes, a box on the holder's own way (not one of a window's code
/// that a Delay or PumpEvents runs meanwhile) raises UnitGivenUp in its place, which the unit's owner catches
/// once it has let go. Any other box first lets go of each for good; the unit that held it ends there, and
/// what it goes on to write is no longer guarded, which LetGo tells. Callers let go themselves before they
/// ask: this is the last resort, for a fault's box above all.
class [[nodiscard]] HeldForOthers {
public:
    explicit HeldForOthers(std::function<void()> let_go, HeldThrough through = HeldThrough::Nothing);
    ~HeldForOthers();
    HeldForOthers(const HeldForOthers&) = delete;
    HeldForOthers& operator=(const HeldForOthers&) = delete;

    /// Whether a box let go of it.
    bool LetGo() const { return let_go_done_; }

private:
    std::function<void()> let_go_;
    HeldThrough through_;
    int pumps_; ///< the pumps that ran when it was taken
    bool let_go_done_ = false;
    friend int LetGoOfHeld(bool asking);
    friend Reply ShowBox(const Box& box, bool error_report);
};

/// A unit of writing given up inside what is HeldForOthers, in the place of the box it would have shown:
/// its owner shows that once it has let go.
struct UnitGivenUp {
    QString caption, text;
};
/// The box of a given-up unit, with what became of its work. Tells, or with `if_not` asks whether to try
/// again and gives the answer.
void BoxGivenUp(QObject* owner, const UnitGivenUp& given, const QString& outcome);
bool AskAfterGivenUp(QObject* owner, const UnitGivenUp& given, const QString& if_not);

/// Lets go of everything that is HeldForOthers, but for what a question of its holder's own may keep while
/// `asking`; the count let go. The boxes below call it.
int LetGoOfHeld(bool asking = false);
/// How many boxes came while something was HeldForOthers, since the process began, the error report apart:
/// a test expects none.
int BoxesWhileHeld();

/// While this lives, the boxes that only tell (error, information, warning) wait and come, in their order,
/// when ShowNow is called; a question comes at once. What still waits at its end is dropped, as it is when
/// the program ends: ShowNow belongs on the way out, and in a QuitCleanup. For a claim that keeps other
/// computers waiting while it is held: what it has to tell comes after it is let go.
class [[nodiscard]] DeferredBoxes {
public:
    DeferredBoxes();
    ~DeferredBoxes();
    DeferredBoxes(const DeferredBoxes&) = delete;
    DeferredBoxes& operator=(const DeferredBoxes&) = delete;
    /// Shows what waits, and lets later boxes come at once.
    void ShowNow();

private:
    std::vector<Box> waiting_;
    bool active_ = true;
    friend Reply ShowBox(const Box& box, bool error_report);
};

/// Every box of the program passes here: it lets go of what others wait for, then shows `box`. The error
/// report asks through its own form.
Reply ShowBox(const Box& box, bool error_report = false);
