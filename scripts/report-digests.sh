#!/bin/sh
# Writes reportfiles/shipped-versions.sha256: the digest of every version of
# each report file in reportfiles/ that the repository's history holds (on
# every branch), and of each file as it stands in the working tree. A start
# puts the shipped file over a shop's copy whose digest is listed for its
# name (a copy the shop never edited), so run this whenever a report file
# changes, before committing it; test_reports fails while a shipped file's
# digest is missing from the list.
#
# A digest is SHA-256 of the file with every carriage return left out
# (report::ReportFiles::digest).
set -eu
export LC_ALL=C
top=$(git rev-parse --show-toplevel)
cd "$top"
list=reportfiles/shipped-versions.sha256
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

# Every blob a commit gave a report file (merges against each parent).
git log --all --no-renames -m --raw --no-abbrev --format= -- 'reportfiles/*.rpt' |
    awk '$4 !~ /^0+$/ && $6 ~ /\.rpt$/ { print $4, $6 }' | sort -u |
    while read -r blob path; do
        sum=$(git cat-file blob "$blob" | tr -d '\r' | sha256sum | cut -d' ' -f1)
        printf '%s  %s\n' "$sum" "$(basename "$path")"
    done >>"$rows"

for file in reportfiles/*.rpt; do
    sum=$(tr -d '\r' <"$file" | sha256sum | cut -d' ' -f1)
    printf '%s  %s\n' "$sum" "$(basename "$file")"
done >>"$rows"

{
    echo "# Every version of the shipped report files, as scripts/report-digests.sh"
    echo "# lists them: a shop's copy with one of these digests was never edited."
    sort -k2,2 -k1,1 -u "$rows"
} >"$list"
echo "$list: $(grep -vc '^#' "$list") versions of $(ls reportfiles/*.rpt | wc -l) report files"
