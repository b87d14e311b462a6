# Runs inside the VM in place of guest.sh: a guest that fails, which the host side must report.
echo "guest: failing on purpose"
exit 3
