<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>CliText</name>
    <message>
        <source>a command is needed</source>
        <translation>コマンドがありません</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>オプション &apos;%1&apos; には値が要ります</translation>
    </message>
    <message>
        <source>not a day of that era (its era had not begun or had ended): &apos;%1&apos;</source>
        <translation>その元号の日ではありません（元号の始まる前か終わった後です）: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no such day in that year: &apos;%1&apos;</source>
        <translation>その年にない日です: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a date YYYY-MM-DD in 0001..9999: &apos;%1&apos;</source>
        <translation>0001..9999 年の日付 YYYY-MM-DD ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a year in 1..9999: &apos;%1&apos;</source>
        <translation>1..9999 の年ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a weekday (1..7, sun..sat or 日..土): &apos;%1&apos;</source>
        <translation>曜日（1..7、sun..sat または 日..土）ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--fixed-rules and --current-law exclude each other</source>
        <translation>--fixed-rules と --current-law は同時に指定できません</translation>
    </message>
    <message>
        <source>unknown option: &apos;%1&apos;</source>
        <translation>不明なオプションです: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument: &apos;%1&apos;</source>
        <translation>余分な引数です: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>calendar --pdf needs %1, which is not installed (it comes with the package zendaly)</source>
        <translation>calendar --pdf には %1 が要りますが、インストールされていません (パッケージ zendaly に含まれます)</translation>
    </message>
    <message>
        <source>calendar needs YEAR</source>
        <translation>calendar には YEAR が要ります</translation>
    </message>
    <message>
        <source>--tsv and --pdf exclude each other</source>
        <translation>--tsv と --pdf は同時に指定できません</translation>
    </message>
    <message>
        <source>not a month 1..12: &apos;%1&apos;</source>
        <translation>1..12 の月ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the twelve months from %1-%2 run past 9999</source>
        <translation>%1-%2 からの12か月は 9999 年を越えます</translation>
    </message>
    <message>
        <source>not a monthly closure (such as 2sat,4sat or lastfri): &apos;%1&apos;</source>
        <translation>毎月の定休日（2sat,4sat や lastfri など）ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a yearly span MM-DD..MM-DD: &apos;%1&apos;</source>
        <translation>毎年の期間 MM-DD..MM-DD ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown command: &apos;%1&apos;</source>
        <translation>不明なコマンドです: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; で使い方を表示します。</translation>
    </message>
    <message>
        <source>convert needs IN and OUT</source>
        <translation>convert には IN と OUT が要ります</translation>
    </message>
    <message>
        <source>count needs FROM and TO</source>
        <translation>count には FROM と TO が要ります</translation>
    </message>
    <message>
        <source>--label and --list exclude each other</source>
        <translation>--label と --list は同時に指定できません</translation>
    </message>
    <message>
        <source>--era goes with --list</source>
        <translation>--era は --list と一緒に指定します</translation>
    </message>
    <message>
        <source>date needs FROM and N</source>
        <translation>date には FROM と N が要ります</translation>
    </message>
    <message>
        <source>not a number of days: &apos;%1&apos;</source>
        <translation>日数ではありません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the settings leave no counted day: every weekday is excluded</source>
        <translation>数える日がありません: すべての曜日が除外されています</translation>
    </message>
    <message>
        <source>%1 counted days from %2 lie outside 0001-01-01..9999-12-31</source>
        <translation>%2 から %1 日目の数える日は 0001-01-01..9999-12-31 の外になります</translation>
    </message>
    <message>
        <source>Usage:
</source>
        <translation>使い方:
</translation>
    </message>
    <message>
        <source>  --label          print the result as the main window shows it
  --list           print every day the count takes out with its reason instead:
                   YYYY-MM-DD&lt;TAB&gt;weekday name, holiday name or 個別除外日
</source>
        <translation>  --label          結果をメインウィンドウと同じ形で表示する
  --list           代わりに数から除く日をすべて理由とともに表示する:
                   YYYY-MM-DD&lt;TAB&gt;曜日名、祝日名または 個別除外日
</translation>
    </message>
    <message>
        <source>show prints the settings summary of a file and its period date.
</source>
        <translation>show はファイルの設定の要約と期間の日付を表示します。
</translation>
    </message>
    <message>
        <source>&apos;--&apos; ends the options: what follows is taken as operands.
Exit status: 0 done, 1 a file or the output could not be written, 2 bad input,
3 the holiday list differs from the program&apos;s holidays.
</source>
        <translation>&apos;--&apos; でオプションは終わり、その後の引数はすべてオペランドです。
終了ステータス: 0 完了、1 ファイルまたは出力を書き込めなかった、2 入力の誤り、
3 祝日一覧がプログラムの祝日と違う。
</translation>
    </message>
    <message>
        <source>&apos;zendaly-cli COMMAND --help&apos; prints the help of one command.
</source>
        <translation>&apos;zendaly-cli COMMAND --help&apos; で各コマンドの使い方を表示します。
</translation>
    </message>
    <message>
        <source>neither Shift_JIS nor UTF-8 text</source>
        <translation>Shift_JIS でも UTF-8 でもないテキストです</translation>
    </message>
    <message>
        <source>not the header of the holiday list (%1)</source>
        <translation>祝日一覧の見出し（%1）ではありません</translation>
    </message>
    <message>
        <source>not a date YYYY/M/D and a name</source>
        <translation>日付 YYYY/M/D と名前ではありません</translation>
    </message>
    <message>
        <source>no such date</source>
        <translation>ない日付です</translation>
    </message>
    <message>
        <source>a day listed before</source>
        <translation>前に出てきた日です</translation>
    </message>
    <message>
        <source>no holidays after the header</source>
        <translation>見出しの後に祝日がありません</translation>
    </message>
    <message>
        <source>option &apos;--compare&apos; needs a value</source>
        <translation>オプション &apos;--compare&apos; には値が要ります</translation>
    </message>
    <message>
        <source>--compare takes only --era besides its FILE: &apos;%1&apos;</source>
        <translation>--compare には FILE のほか --era しか指定できません: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; line %2: %3</source>
        <translation>&apos;%1&apos; の %2 行目: %3</translation>
    </message>
    <message>
        <source>holidays needs FIRST_YEAR</source>
        <translation>holidays には FIRST_YEAR が要ります</translation>
    </message>
    <message>
        <source>LAST_YEAR comes before FIRST_YEAR: &apos;%1&apos;</source>
        <translation>LAST_YEAR が FIRST_YEAR より前です: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--dates-file &apos;%1&apos; holds more than %2 dates</source>
        <translation>--dates-file &apos;%1&apos; の日付が %2 件を超えています</translation>
    </message>
    <message>
        <source>%1 hold %2 dates; at most %3 are allowed</source>
        <translation>%1 の日付が %2 件あります。%3 件までです</translation>
    </message>
    <message>
        <source>show needs FILE</source>
        <translation>show には FILE が要ります</translation>
    </message>
    <message>
        <source>ics needs FROM and TO</source>
        <translation>ics には FROM と TO が要ります</translation>
    </message>
    <message>
        <source>--batch goes with none of --label, --list, --era</source>
        <translation>--batch は --label、--list、--era のどれとも併用できません</translation>
    </message>
    <message>
        <source>no separator (comma, tab or semicolon)</source>
        <translation>区切り (コンマ、タブ、セミコロン) がありません</translation>
    </message>
    <message>
        <source>more than two fields</source>
        <translation>欄が二つより多くあります</translation>
    </message>
    <message>
        <source>longer than %1 bytes</source>
        <translation>%1 バイトより長い行です</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>%1 行目: %2</translation>
    </message>
    <message>
        <source>the date %1 %2 from %3 lies outside 0001-01-01..9999-12-31</source>
        <translation>%3 から %1 %2 の日付は 0001-01-01..9999-12-31 の外になります</translation>
    </message>
    <message>
        <source>not a unit (days, weeks, months or years): &apos;%1&apos;</source>
        <translation>単位ではありません（days、weeks、months、years のどれか）: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>not a roll (following, preceding or modified-following): &apos;%1&apos;</source>
        <translation>休日の扱いではありません（following、preceding、modified-following のどれか）: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--month-end needs --unit</source>
        <translation>--month-end には --unit が要ります</translation>
    </message>
    <message>
        <source>--period needs --unit</source>
        <translation>--period には --unit が要ります</translation>
    </message>
    <message>
        <source>--period and --month-end exclude each other</source>
        <translation>--period と --month-end は一緒に使えません</translation>
    </message>
    <message>
        <source>--period counts a period forward from FROM; a period counted back has rules of its own: N must not be negative (&apos;%1&apos;)</source>
        <translation>--period は FROM から先へ数える期間です。さかのぼって数える期間には別の決まりがあるため、N に負の数は使えません（&apos;%1&apos;）</translation>
    </message>
    <message>
        <source>  --closed SET     add a set of closed days: administrative (土日, 祝日,
                   12/29〜1/3) or banks (土日, 祝日, 12/31〜1/3)
</source>
        <translation>  --closed SET     休日の組を加える: administrative は行政機関の休日
                   （土日・祝日・12/29〜1/3）、banks は金融機関の休業日
                   （土日・祝日・12/31〜1/3）
</translation>
    </message>
    <message>
        <source>date prints the N-th counted day after FROM (N &gt; 0), the |N|-th before it
(N &lt; 0) or FROM itself (N = 0), where a counted day is one the count with the
same options would not take out: for N &gt; 0, count FROM RESULT gives N.
</source>
        <translation>date は FROM の後の N 番目の数える日（N &gt; 0）、前の |N| 番目の数える日
（N &lt; 0）、または FROM そのもの（N = 0）を表示します。数える日とは、同じ
オプションの count が除かない日です。N &gt; 0 なら count FROM 結果 は N に
なります。
</translation>
    </message>
    <message>
        <source>With --unit, date goes N days, weeks, months or years on by the calendar (a 期日
or 期限) and a roll may move the result off a day that the options take out.
  --unit UNIT      days, weeks, months or years; months and years land on the
                   same day of the month, or on its last day when it has none
                   (01-31 + 1 month = 02-28, 02-29 in a leap year)
  --month-end      the last day of the month reached (with --unit)
  --period         the last day of a period of N units from the day after
                   FROM, the day of the event (民法第140条, 第143条):
                   a period that starts on the n-th ends the day before the
                   n-th of its last month, or at that month&apos;s end when it has
                   no n-th (2027-01-29 + 3 months: 2027-04-29; 2027-02-28 + 1
                   month: 2027-03-31). N &gt;= 0. With --roll following over
                   the closed days it is extended as 第142条 says
  --roll ROLL      following: the next counted day; preceding: the one before;
                   modified-following: the next one, or the one before when the
                   next lies in another month. Without --unit it moves FROM
                   itself when N is 0.
</source>
        <translation>--unit を付けると、date は暦で N 日・週・か月・年後の日（期日や期限）を求め、
その日がオプションで除かれる日なら --roll で動かします。
  --unit UNIT      days、weeks、months、years のどれか。months と years は
                   月の同じ日に、その日がない月では月末になります（01-31 の
                   1 か月後は 02-28、うるう年は 02-29）
  --month-end      着いた月の末日にする（--unit と共に）
  --period         FROM を出来事の日とし、その翌日から N 単位の期間の
                   満了日（民法第140条・第143条）。n 日に始まる期間は
                   最後の月の n 日の前日に、その月に n 日がなければ
                   月末に満了します（2027-01-29 から 3 か月は 2027-04-29、
                   2027-02-28 から 1 か月は 2027-03-31）。N は 0 以上。
                   --roll following で休日に当たれば延長します（第142条）
  --roll ROLL      following: 翌営業日、preceding: 前営業日、
                   modified-following: 翌営業日、ただし月をまたぐ場合は
                   前営業日。--unit なしでは N が 0 のときだけ FROM を
                   動かします。
</translation>
    </message>
    <message>
        <source>not a time zone (an IANA name such as Asia/Tokyo): &apos;%1&apos;</source>
        <translation>タイムゾーンではありません（Asia/Tokyo のような IANA の名前）: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>  --time-zone ZONE  the zone the times of an iCalendar file are taken to before
                   their day is taken: an IANA name such as Asia/Tokyo (the
                   machine&apos;s zone by default)
</source>
        <translation>  --time-zone ZONE  iCalendar ファイルの時刻を、日を決める前にこのタイムゾーン
                   の時刻にする。Asia/Tokyo のような IANA の名前（省略時はこの
                   PC のタイムゾーン）
</translation>
    </message>
    <message>
        <source>not a set of closed days (administrative or banks): &apos;%1&apos;</source>
        <translation>休日の組ではありません（administrative か banks）: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>  zendaly-cli calendar YEAR [--start-month M] [count options]
                       [--tsv | --pdf FILE [--title TEXT]] [--monday-first]
</source>
        <translation>  zendaly-cli calendar YEAR [--start-month M] [count のオプション]
                       [--tsv | --pdf FILE [--title TEXT]] [--monday-first]
</translation>
    </message>
    <message>
        <source>--batch reads lines FROM,TO (count) or FROM,N (date) from FILE or standard
input, separated by a comma, tab or semicolon, and writes each line back with
the result appended after its separator; a first line without digits is a
header and gets the column count or date. A bad line keeps its place with an
empty result and is named on standard error; the status is then 2.
</source>
        <translation>--batch は FROM,TO (count) か FROM,N (date) の行を FILE か標準入力から読み、コン
マ、タブ、セミコロンのどれかで区切られた各行に、その区切りのあとに結果を加えて書
き出します。数字のない最初の行は見出しで、列名 count か date が加わります。誤っ
た行は結果を空にして同じ位置に残し、標準エラー出力にその行を示します。そのときの
終了ステータスは 2 です。
</translation>
    </message>
    <message>
        <source>With --monthly, --yearly, --closed or an iCalendar --dates-file, their days are
worked out once for the years the rows reach; they are rules, not listed dates,
so the limit of 1000 dates holds for the listed dates alone.
</source>
        <translation>--monthly、--yearly、--closed、iCalendar の --dates-file の日は、行の及ぶ年に
ついて一度だけ求めます。これらは規則であり列挙した日付ではないので、1000 日の上
限は列挙した日付にだけ適用されます。
</translation>
    </message>
    <message>
        <source>  --holidays-file FILE  take the current law&apos;s holidays from the Cabinet
                   Office&apos;s list (syukujitsu.csv) for the years it covers, by
                   the rules outside them; names come from the list, the
                   program&apos;s own where it says 休日
</source>
        <translation>  --holidays-file FILE  現行法の祝日を、内閣府の祝日一覧（syukujitsu.csv）が載せ
                   る年はその一覧から、それ以外の年は規則から求める。名前は一覧
                   のものを、一覧が「休日」とする日はプログラムの名前を使う
</translation>
    </message>
    <message>
        <source>holidays --compare FILE compares the Cabinet Office&apos;s holiday list
(syukujitsu.csv, Shift_JIS or UTF-8) with the program&apos;s current-law holidays
over the file&apos;s years: one line per difference,
DATE&lt;TAB&gt;only in the file|only in the program|name differs&lt;TAB&gt;the program&apos;s
name&lt;TAB&gt;the file&apos;s name; nothing when they agree.
</source>
        <translation>holidays --compare FILE は内閣府の祝日一覧（syukujitsu.csv、Shift_JIS または
UTF-8）を、ファイルの年についてプログラムの現行法の祝日と比べます。違い1件につき
1行 DATE&lt;TAB&gt;only in the file|only in the program|name differs&lt;TAB&gt;プログラムの
名前&lt;TAB&gt;ファイルの名前 を表示し、一致すれば何も表示しません。
</translation>
    </message>
    <message>
        <source>  --era            print dates in their era (令和8年12月15日) on holidays,
                   count --list, date and show; dates before 1873 stay
                   YYYY-MM-DD
</source>
        <translation>  --era            holidays、count --list、date、show の日付を和暦（令和8年12月
                   15日）で表示する。1873年より前の日付は YYYY-MM-DD のまま
</translation>
    </message>
    <message>
        <source>calendar gives the twelve months from M (1..12, default 1) of YEAR: with --tsv
(the default) a line
YYYY-MM&lt;TAB&gt;days&lt;TAB&gt;counted&lt;TAB&gt;weekday&lt;TAB&gt;holiday&lt;TAB&gt;listed per month, the
days taken out per reason in the count&apos;s order, and a last line total&lt;TAB&gt;...;
with --pdf FILE the year calendar as the window saves it (A4 landscape).
</source>
        <translation>calendar は YEAR の M 月（1..12、既定 1）からの12か月を出力します。--tsv（既定）
では月ごとに1行 YYYY-MM&lt;TAB&gt;日数&lt;TAB&gt;数える日&lt;TAB&gt;曜日&lt;TAB&gt;祝日&lt;TAB&gt;個別除外日
（除く日は理由ごとに count の順）と、最後に1行 total&lt;TAB&gt;...。--pdf FILE ではウ
ィンドウが保存するのと同じ年間カレンダー（A4 横）を書きます。
</translation>
    </message>
    <message>
        <source>convert rewrites a settings file: the text format when OUT ends in .khg,
records otherwise.
</source>
        <translation>convert は設定ファイルを書き換えます。OUT が .khg で終わればテキスト形式、それ以
外はレコード形式です。
</translation>
    </message>
    <message>
        <source>era dates are read from Meiji 6 (1873) on: &apos;%1&apos;</source>
        <translation>  --weekdays LIST  除外する曜日をカンマ区切りで: 1..7（1 = 日曜日）、
                   sun,mon,tue,wed,thu,fri,sat または 日,月,火,水,木,金,土
  --holidays       国民の祝日を除外する
  --dates LIST     除外する日付をカンマ区切りの YYYY-MM-DD で（1000件まで）
  --dates-file FILE  除外する日付を日付リスト（.csv/.txt、1行に1日付、UTF-8
                   または Shift_JIS）からウィンドウのインポートと同じように
                   読む。iCalendar ファイル（.ics）なら終日の予定を読み、繰り
                   返す予定は期間の年の分を読む
  --timed-events   iCalendar ファイルの時刻のある予定も、始まる日で読む
  --current-law    祝日を現行の祝日法で判定する（既定）
  --fixed-rules    祝日をプログラム固定の規則表で判定する（現行法の選択を持たな
                   い設定ファイルと同じ）
  --settings FILE  設定ファイル（khl または khg）の曜日・祝日・日付を使う。上の
                   オプションはそれに加わる。--fixed-rules も --current-law もな
                   ければ規則はファイルが決める
  --monthly RULE   毎月の定休日のうち期間内の日を加える: 2sat,4sat（第2・第4土曜
                   日）や lastfri など。曜日の書き方は --weekdays と同じ
  --yearly MM-DD..MM-DD  毎年の期間のうち期間内の日を加える（12-29..01-03 は年を
                   またぐ）。日付は合わせて1000件まで
</translation>
    </message>
    <message>
        <source>Dates are YYYY-MM-DD, YYYY/M/D, YYYY-M-D or YYYY年M月D日 in 0001..9999, or in
an era from 1873 (明治6年) on: 令和8年12月15日, 令和元年5月1日, R8/12/15,
R8.12.15, H21/2/1 (M, T, S, H, R); full-width digits too. FROM and TO may come
in either order. The count covers the days after the earlier date up to and
including the later one.
</source>
        <translation>日付は 0001..9999 年の YYYY-MM-DD、YYYY/M/D、YYYY-M-D、YYYY年M月D日 か、
1873年（明治6年）以降の和暦（令和8年12月15日、令和元年5月1日、R8/12/15、
R8.12.15、H21/2/1。M、T、S、H、R）で書きます。全角の数字も読みます。FROM と
TO はどちらが先でも構いません。数えるのは早い方の日付の翌日から遅い方の日付
までの日です。
</translation>
    </message>
    <message>
        <source>  --weekdays LIST  excluded weekdays, comma-separated: 1..7 (1 = Sunday),
                   sun,mon,tue,wed,thu,fri,sat or 日,月,火,水,木,金,土
  --holidays       exclude the national holidays
  --dates LIST     excluded dates, comma-separated YYYY-MM-DD (at most 1000)
  --dates-file FILE  excluded dates from a date list (.csv/.txt, one date per
                   line, UTF-8 or Shift_JIS), read as the window&apos;s import
                   reads it, or from an iCalendar file (.ics): its all-day
                   events, recurring ones over the period&apos;s years
  --timed-events   take the timed events of an iCalendar file too, by their
                   first day
  --current-law    judge holidays by the holiday law as amended to date (the
                   default)
  --fixed-rules    judge holidays by the program&apos;s fixed rule table, as
                   settings files without the current-law choice do
  --settings FILE  take the weekdays, holidays and dates of a settings file
                   (khl or khg); the options above add to them, and the file
                   chooses the rule set unless --fixed-rules or --current-law
                   is given
  --monthly RULE   add the days of a monthly closure within the period: items
                   such as 2sat,4sat (the 2nd and 4th Saturday) or lastfri,
                   weekdays as --weekdays
  --yearly MM-DD..MM-DD  add a span of every year within the period
                   (12-29..01-03 runs over the new year); at most 1000 dates in
                   all
</source>
        <translation>  --weekdays LIST  除外する曜日をカンマ区切りで: 1..7（1 = 日曜日）、
                   sun,mon,tue,wed,thu,fri,sat または 日,月,火,水,木,金,土
  --holidays       国民の祝日を除外する
  --dates LIST     除外する日付をカンマ区切りの YYYY-MM-DD で（1000件まで）
  --dates-file FILE  除外する日付を日付リスト（.csv/.txt、1行に1日付、UTF-8
                   または Shift_JIS）からウィンドウのインポートと同じように
                   読む。iCalendar ファイル（.ics）なら終日の予定を読み、繰り
                   返す予定は期間の年の分を読む
  --timed-events   iCalendar ファイルの時刻のある予定も、始まる日で読む
  --current-law    祝日を現行の祝日法で判定する（既定）
  --fixed-rules    祝日をプログラム固定の規則表で判定する（現行法の選択を持たな
                   い設定ファイルと同じ）
  --settings FILE  設定ファイル（khl または khg）の曜日・祝日・日付を使う。上の
                   オプションはそれに加わる。--fixed-rules も --current-law もな
                   ければ規則はファイルが決める
  --monthly RULE   毎月の定休日のうち期間内の日を加える: 2sat,4sat（第2・第4土曜
                   日）や lastfri など。曜日の書き方は --weekdays と同じ
  --yearly MM-DD..MM-DD  毎年の期間のうち期間内の日を加える（12-29..01-03 は年を
                   またぐ）。日付は合わせて1000件まで
</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>  --weekdays LIST  除外する曜日をカンマ区切りで: 1..7（1 = 日曜日）、
                   sun,mon,tue,wed,thu,fri,sat または 日,月,火,水,木,金,土
  --holidays       国民の祝日を除外する
  --dates LIST     除外する日付をカンマ区切りの YYYY-MM-DD で（1000件まで）
  --dates-file FILE  除外する日付を日付リスト（.csv/.txt、1行に1日付、UTF-8
                   または Shift_JIS）からウィンドウのインポートと同じように
                   読む。iCalendar ファイル（.ics）なら終日の予定を読み、繰り
                   返す予定は期間の年の分を読む
  --timed-events   iCalendar ファイルの時刻のある予定も、始まる日で読む
  --current-law    祝日を現行の祝日法で判定する（既定）
  --fixed-rules    祝日をプログラム固定の規則表で判定する（現行法の選択を持たな
                   い設定ファイルと同じ）
  --settings FILE  設定ファイル（khl または khg）の曜日・祝日・日付を使う。上の
                   オプションはそれに加わる。--fixed-rules も --current-law もな
                   ければ規則はファイルが決める
  --monthly RULE   毎月の定休日のうち期間内の日を加える: 2sat,4sat（第2・第4土曜
                   日）や lastfri など。曜日の書き方は --weekdays と同じ
  --yearly MM-DD..MM-DD  毎年の期間のうち期間内の日を加える（12-29..01-03 は年を
                   またぐ）。日付は合わせて1000件まで
</translation>
    </message>
    <message>
        <source>  zendaly-cli count --batch [FILE|-] [count options]
</source>
        <translation>  zendaly-cli count --batch [FILE|-] [count のオプション]
</translation>
    </message>
    <message>
        <source>  zendaly-cli date --batch [FILE|-] [date options]
</source>
        <translation>  zendaly-cli date --batch [FILE|-] [date のオプション]
</translation>
    </message>
    <message>
        <source>  zendaly-cli ics FROM TO [count options] [--with-weekdays] [--name TITLE]
                  [-o FILE | --output FILE]
</source>
        <translation>  zendaly-cli ics FROM TO [count のオプション] [--with-weekdays] [--name TITLE]
                  [-o FILE | --output FILE]
</translation>
    </message>
    <message>
        <source>holidays lists the holidays of the years by the current law (or --fixed-rules);
with --names each line also gives the holiday&apos;s name after a TAB; with --ics
they are written as an iCalendar file instead.
</source>
        <translation>holidays は各年の祝日を現行の祝日法（または --fixed-rules）で表示します。
--names を付けると各行のタブの後に祝日名も表示し、--ics を付けると代わりに
iCalendar ファイルとして書き出します。
</translation>
    </message>
    <message>
        <source>ics writes the days the count of the period takes out as an iCalendar file:
all-day events named by the holiday or 個別除外日, the days taken out only for
their weekday with --with-weekdays; the calendar&apos;s name is --name or ゼンダリ
YEAR年; standard output unless -o FILE (or --output FILE). holidays --ics
writes the holidays of the years as an iCalendar file.
The file is written as it goes, in little memory. At some 180 bytes a day, a
file over 16 MiB (about 90,000 days) is refused by this program&apos;s own calendar
reader; --dates-file and the window&apos;s import take at most 1000 days anyway.
</source>
        <translation>ics は期間の計算で除いた日を iCalendar ファイルに書きます: 祝日の名前か 個別除外
日 という終日の予定です。曜日だけで除いた日は --with-weekdays で加わります。カレ
ンダーの名前は --name か ゼンダリ YEAR年 で、-o FILE（または --output FILE）が
なければ標準出力に書きます。holidays --ics はその年の祝日を iCalendar ファイル
に書きます。
ファイルは書きながら出力するので、メモリはわずかです。1日あたり約180バイトで、
16 MiB（約9万日）を超えるファイルは、このプログラム自身の iCalendar 読み込みでは
読めません（--dates-file とウィンドウのインポートはどのみち1000日までです）。
</translation>
    </message>
    <message>
        <source>  --encoding ENC   utf-8, utf-8-bom or shift_jis: the encoding of holidays,
                   count --list and the --batch answers (UTF-8 by default;
                   --batch writes in its input&apos;s encoding by default)
</source>
        <translation>  --encoding ENC   utf-8、utf-8-bom、shift_jis のいずれか: holidays、count
                   --list と --batch の答えの文字コード（既定は UTF-8、--batch
                   では入力と同じ文字コード）
</translation>
    </message>
    <message>
        <source>--encoding is utf-8, utf-8-bom or shift_jis: &apos;%1&apos;</source>
        <translation>--encoding は utf-8、utf-8-bom、shift_jis のいずれかです: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--encoding goes with --batch or --list</source>
        <translation>--encoding は --batch か --list と一緒に指定します</translation>
    </message>
    <message>
        <source>--encoding goes with --batch</source>
        <translation>--encoding は --batch と一緒に指定します</translation>
    </message>
    <message>
        <source>--ics and --encoding exclude each other</source>
        <translation>--ics と --encoding は同時に指定できません</translation>
    </message>
    <message>
        <source>Help and messages are in Japanese when the first of LC_ALL, LC_MESSAGES and LANG
that is set names a Japanese locale, in English otherwise; where none is set
(as on Windows), the user&apos;s display language decides. The messages shared
with the window (a file that is missing, cannot be read or saved, or is no
settings file) stay in Japanese under C and en_US too.
</source>
        <translation>使い方とメッセージは、LC_ALL、LC_MESSAGES、LANG のうち最初に設定されたものが
日本語のロケールなら日本語で、それ以外では英語で表示します。どれも設定されて
いないとき（Windows など）はユーザーの表示言語に従います。ウィンドウと共通の
メッセージ（ファイルがない、読めない、保存できない、設定ファイルでない）は C
や en_US でも日本語のままです。
</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: %2 lines are not dates</source>
        <translation>&apos;%1&apos;: %2 行が日付ではありません</translation>
    </message>
    <message>
        <source>1 day outside 0001-01-02..3000-12-31 was left out of the file</source>
        <translation>0001-01-02..3000-12-31 の外の 1 日はファイルに入れませんでした</translation>
    </message>
    <message>
        <source>%1 days outside 0001-01-02..3000-12-31 were left out of the file</source>
        <translation>0001-01-02..3000-12-31 の外の %1 日はファイルに入れませんでした</translation>
    </message>
</context>
</TS>
