// Writes the sample calendar of docs/: the national holidays of 2027 under
// the current law and a few listed days, as the program exports them. With a
// second file name it also writes one line per event, "YYYYMMDD<TAB>reason
// <TAB>summary", for a second reader to check the calendar against.
//
//   write_sample_ics docs/zendaly-sample.ics
#include "calendar/HolidayNames.h"
#include "files/IcsCalendar.h"
#include "settings/Wording.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: write_sample_ics OUT.ics [EXPECTED.tsv]\n");
        return 2;
    }
    std::vector<NamedHoliday> holidays;
    NamedHolidaysOfYear(HolidayRuleSet::CurrentLaw, 2027, holidays);
    std::vector<IcsDay> days;
    for (const NamedHoliday& h : holidays) days.push_back({h.day, IcsDayReason::Holiday, QString::fromUtf8(h.name)});
    for (const CivilDate d : {CivilDate{2027, 4, 30}, CivilDate{2027, 8, 13}, CivilDate{2027, 8, 16}, CivilDate{2027, 12, 29},
                              CivilDate{2027, 12, 30}, CivilDate{2027, 12, 31}})
        days.push_back({EncodeDate(d.year, d.month, d.day), IcsDayReason::Listed, ListedDateReason()});
    std::stable_sort(days.begin(), days.end(), [](const IcsDay& a, const IcsDay& b) { return a.day < b.day; });

    // A fixed stamp keeps the sample the same from one run to the next.
    const IcsWritten written =
        WriteIcs(days, {QStringLiteral("ゼンダリ 2027年 休日と個別除外日"), QDateTime(QDate(2027, 1, 1), QTime(0, 0), QTimeZone::utc())});
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(written.bytes) != written.bytes.size()) return 1;
    if (argc > 2) {
        QFile expected(QString::fromLocal8Bit(argv[2]));
        if (!expected.open(QIODevice::WriteOnly)) return 1;
        for (const IcsDay& d : days) {
            const QByteArray uid = IcsUid(d.day, d.reason);
            expected.write(uid.left(8) + '\t' + uid.mid(9, uid.indexOf('@') - 9) + '\t' + d.summary.toUtf8() + '\n');
        }
    }
    return 0;
}
