#!/usr/bin/env bash
# Starts a CUPS server with a PDF printer "PDF" as the default printer, so the hardcopy can be
# printed for real in the tests. Printed pages land in $HOME/PDF/. Safe to run again.
set -euo pipefail

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"

need=()
for pkg in cups printer-driver-cups-pdf; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need+=("$pkg")
done
if [[ ${#need[@]} -gt 0 ]]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# The package does not start the server where no init system runs.
if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    $sudo mkdir -p /run/cups
    $sudo cupsd
    for _ in $(seq 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
fi
lpstat -r | grep -q "is running" || { echo "start-cups: cupsd did not start" >&2; exit 1; }

if ! lpstat -p PDF >/dev/null 2>&1; then
    $sudo lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
fi
# TitlePref names the files after the document, "Hardcopy".
$sudo lpadmin -p PDF -o TitlePref=1 2>/dev/null
$sudo lpadmin -d PDF 2>/dev/null
echo "start-cups: default printer $(lpstat -d)"
