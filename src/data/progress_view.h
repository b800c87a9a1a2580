#pragma once

#include <QString>

/// Where a long job on a table shows how far it has come. A window overrides what it has room for.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void ShowCaption(const QString& /*text*/) {}
    /// The first line: what is being done.
    virtual void ShowInfo(const QString& /*text*/) {}
    /// The second line: the record reached.
    virtual void ShowRecord(const QString& /*text*/) {}
    virtual void ShowPercent(int /*percent*/) {}
    /// Brings the time taken so far up to date.
    virtual void ElapsedTime() {}
};
