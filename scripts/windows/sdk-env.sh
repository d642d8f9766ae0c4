# Sourced by the Windows scripts: which SDK, and where it lives. The folder's
# name carries the versions and the recipe, so a change to either builds anew.
DEB_QTBASE=6.4.2+dfsg-10
DEB_ICU=72.1-3+deb12u1
DEB_LIBICAL=3.0.16-1
ZENDALY_WINDOWS_SDK_RECIPE=1
ZENDALY_WINDOWS_SDK_ROOT="${ZENDALY_WINDOWS_SDK_ROOT:-$HOME/.cache/zendaly-windows-sdk}"
ZENDALY_WINDOWS_SDK_KEY="qt${DEB_QTBASE%%+*}-icu${DEB_ICU%%-*}-libical${DEB_LIBICAL%%-*}-r${ZENDALY_WINDOWS_SDK_RECIPE}"
ZENDALY_WINDOWS_SDK="${ZENDALY_WINDOWS_SDK:-$ZENDALY_WINDOWS_SDK_ROOT/$ZENDALY_WINDOWS_SDK_KEY}"
export ZENDALY_WINDOWS_SDK
