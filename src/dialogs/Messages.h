#pragma once

#include "settings/ExclusionSettings.h"

#include <QString>

// Texts that more than one window shows.
namespace Messages {

inline QString ListFull()
{
    return QStringLiteral("現在%1件登録されていますので、これ以上登録できません！").arg(MaxExcludedDates);
}
inline const QString SelectDateToModify = QStringLiteral("修正する日付を選択して下さい！");
inline const QString NothingToDelete = QStringLiteral("削除できるものはありません！");
inline const QString AlreadyListed = QStringLiteral("すでに登録されています！");

}  // namespace Messages
