#include "tests/foundation/support/scripted_user.h"

#include <gtest/gtest.h>

#include "foundation/folders.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "tests/foundation/support/boxes_while_held.h"

namespace {

class RecordedProgress : public ProgressNote {
public:
    explicit RecordedProgress(ScriptedUser& user) : user_(user) { ++user_.openProgressNotes; }
    ~RecordedProgress() override { --user_.openProgressNotes; }
    void SetText(const QString& text) override { user_.progressTexts << text; }

private:
    ScriptedUser& user_;
};

void StartAfresh() {
    ResetGlobals();
    ResetFolders();
    SetUpIdentity();
    LanguageSet(kEnglish);
}

template <class T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

} // namespace

ScriptedUser::ScriptedUser() {
    CheckBoxesWhileHeld();
    StartAfresh();
}

ScriptedUser::~ScriptedUser() {
    StartAfresh();
}

void ScriptedUser::Answer(Reply reply, int times) {
    replies_.insert(replies_.end(), times, reply);
}

QStringList ScriptedUser::TakeTexts() {
    QStringList texts;
    for (const Box& box : std::exchange(boxes, {}))
        texts << box.text;
    return texts;
}

void ScriptedUser::Record(const Box& box) {
    boxes.push_back(box);
    if (onBox)
        onBox(box);
}

Reply ScriptedUser::Show(const Box& box) {
    Record(box);
    if (box.buttons == BoxButtons::Ok)
        return Reply::Ok;
    if (replies_.empty()) {
        ADD_FAILURE() << "Unexpected question: " << box.text.toStdString();
        return Reply::No;
    }
    return TakeFirst(replies_);
}

void ScriptedUser::ShowErrorReport(const Box& box) {
    Record(box);
}

QString ScriptedUser::AskPath(const FileRequest& request) {
    fileRequests.push_back(request);
    return paths_.empty() ? QString() : TakeFirst(paths_);
}

std::unique_ptr<ProgressNote> ScriptedUser::ShowProgress(QObject*) {
    return std::make_unique<RecordedProgress>(*this);
}

bool ScriptedUser::SetClipboardText(const QString& text) {
    clipboard = text;
    return true;
}

void ScriptedUser::Wait(std::chrono::milliseconds duration) {
    ++waits;
    if (onWait)
        onWait();
    if (realWaits)
        UserInterface::Wait(duration);
    else
        PumpEvents();
}

void ScriptedUser::Exit(int) {
    throw ProgramEnded();
}

Status ScriptedUser::Unmount(const QString& drive) {
    releasedDrives << drive;
    return {};
}
