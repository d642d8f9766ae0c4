/*
 * Keeps the help page and the program's messages in step. The program's messages lose their line
 * breaks, the circles on the page become 7, and the two sets are compared in both directions. A
 * message found on one side only is reported by its text.
 */
#include "settings/Wording.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The messages on one line, with 7 for a number and no file name or reason.
QSet<QString> MessagesInTheProgram()
{
    using namespace Wording;
    // This array is kept by hand: a new message goes in here and raises the count of 24 below.
    // Each circle on the page turns into one 7, so 77 answers two of them.
    const QString messages[] = {
        MissingFile, BrokenFile, CannotRead({}, {}), CannotWrite({}, {}), ImportReplaces, NothingToImport,
        TooManyToImport(), ImportDone(7, false, 7), NothingToExport, ListFull(), SelectDateToModify, NothingToDelete,
        AlreadyListed, PastDeleted(7), ConfirmClear, HelpMissing, HelpCannotOpen({}), ConfirmSaveChanges,
        ConfirmReplace(QStringLiteral("77")), NotICalendar, BrokenICalendar,
        ICalendarRecurrenceCutAt(7), ICalendarImportDone(7, 7, 7, 7), IcsDaysLeftOut(7),
    };
    QSet<QString> set;
    for (QString text : messages) set << text.remove(QLatin1Char('\n'));
    return set;
}

QSet<QString> MessagesOnTheHelpPage()
{
    QFile page(QStringLiteral(ZENDALY_HELP_DIR "/messages.html"));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly));
    static const QRegularExpression firstCell(QStringLiteral("<tr><td>([^<]*)</td>"));
    QSet<QString> set;
    // One cell may hold several messages, parted by a full-width slash.
    for (const auto& match : firstCell.globalMatch(QString::fromUtf8(page.readAll())))
        for (const QString& text : match.captured(1).split(QStringLiteral("／"))) set << QString(text).replace(QStringLiteral("○"), QStringLiteral("7"));
    return set;
}

TEST(Wording, TheHelpPageListsEveryMessageAsTheProgramShowsIt)
{
    const QSet<QString> program = MessagesInTheProgram();
    const QSet<QString> help = MessagesOnTheHelpPage();
    // A set drops repeats, so two messages with the same text would lower this count.
    EXPECT_EQ(program.size(), 24);
    for (const QString& text : program - help) ADD_FAILURE() << "not on the help page: " << text.toStdString();
    for (const QString& text : help - program) ADD_FAILURE() << "not in the program: " << text.toStdString();
}

}  // namespace
