#!/usr/bin/perl
# Writes NEWS.md as a Debian changelog: a package whose version has no Debian
# revision ships its history as changelog.gz, and lintian reads that file in
# Debian's changelog format.
#   news-to-changelog.pl NEWS.md "Name <address>" > changelog
use strict;
use warnings;

my ($news, $maintainer) = @ARGV;
die "usage: news-to-changelog.pl NEWS.md MAINTAINER\n" unless defined $maintainer;
open my $in, '<', $news or die "$news: $!\n";

# Words of `text` on lines of at most 79 bytes: the first after `first`, the
# others after `rest`.
sub Wrap {
    my ($first, $rest, $text) = @_;
    my @lines;
    my ($line, $fresh) = ($first, 1);
    for my $word (split ' ', $text) {
        if (!$fresh && length($line) + 1 + length($word) > 79) {
            push @lines, $line;
            ($line, $fresh) = ($rest, 1);
        }
        $line .= ($fresh ? '' : ' ') . $word;
        $fresh = 0;
    }
    push @lines, $line;
    return map { "$_\n" } @lines;
}

sub Rfc2822Date {
    my ($y, $m, $d) = @_;
    my @days = qw(Sun Mon Tue Wed Thu Fri Sat);
    my @months = qw(Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec);
    my @offsets = (0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4);
    my $year = $m < 3 ? $y - 1 : $y;
    my $weekday = ($year + int($year / 4) - int($year / 100) + int($year / 400) + $offsets[$m - 1] + $d) % 7;
    return sprintf('%s, %02d %s %04d 00:00:00 +0000', $days[$weekday], $d, $months[$m - 1], $y);
}

my @entries;  # each: version, date, items (each [depth, text])
my ($entry, $item, $grouped);
while (my $line = <$in>) {
    chomp $line;
    $line =~ s/`//g;
    if ($line =~ /^## (\S+) \((\d{4})-(\d\d)-(\d\d)\)/) {
        $entry = {version => $1, date => Rfc2822Date($2, $3, $4), items => []};
        push @entries, $entry;
        ($item, $grouped) = (undef, 0);
    } elsif (!$entry) {
        next;
    } elsif ($line =~ /^### (.+)/) {
        push @{$entry->{items}}, [0, "$1:"];
        ($item, $grouped) = (undef, 1);
    } elsif ($line =~ /^- (.+)/) {
        $item = [$grouped ? 1 : 0, $1];
        push @{$entry->{items}}, $item;
    } elsif ($line =~ /^\s*(\S.*)/) {
        # A bullet's next line, or a paragraph of its own.
        if ($item) {
            $item->[1] .= " $1";
        } else {
            $item = [$grouped ? 1 : 0, $1];
            push @{$entry->{items}}, $item;
        }
    } else {
        $item = undef;
    }
}
die "$news: no version headings like '## 1.0 (2026-01-31)'\n" unless @entries;

for my $e (@entries) {
    print "zendaly ($e->{version}) unstable; urgency=medium\n\n";
    for my $i (@{$e->{items}}) {
        print $i->[0] ? Wrap('    - ', '      ', $i->[1]) : Wrap('  * ', '    ', $i->[1]);
    }
    print "\n -- $maintainer  $e->{date}\n\n";
}
