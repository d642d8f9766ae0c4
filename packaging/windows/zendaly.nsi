; The Windows installer of ゼンダリ, made by scripts/windows/build.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.10 -DSTAGE=dir -DOUTFILE=setup.exe
;            -DUNINSTALL_LIST=files.nsh -DICON=zendaly.ico zendaly.nsi
; Per user, without administrator rights: the program goes to
; %LOCALAPPDATA%\Programs\Zendaly, its registry entries under HKCU. /S
; installs silently, /D=folder chooses another folder.
Unicode true
; 64-bit, as the program is (and so Wine runs it without its 32-bit part).
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "ゼンダリ"
!define PRODUCT_KEY "Zendaly"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_KEY}"
!define CLASSES "Software\Classes"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT_KEY}"
InstallDirRegKey HKCU "Software\${PRODUCT_KEY}" "InstallFolder"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1041 "FileDescription" "${PRODUCT} セットアップ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "The Zendaly developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\zendaly.exe"
!define MUI_FINISHPAGE_RUN_TEXT "${PRODUCT} を起動する"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; One file type: extension, class, description, icon index in zendaly.exe.
!macro FileType EXT CLASS TEXT ICONID
  WriteRegStr HKCU "${CLASSES}\.${EXT}" "" "${CLASS}"
  WriteRegStr HKCU "${CLASSES}\${CLASS}" "" "${TEXT}"
  WriteRegStr HKCU "${CLASSES}\${CLASS}\DefaultIcon" "" '"$INSTDIR\zendaly.exe",-${ICONID}'
  WriteRegStr HKCU "${CLASSES}\${CLASS}\shell\open\command" "" '"$INSTDIR\zendaly.exe" "%1"'
!macroend

!macro RemoveFileType EXT CLASS
  ReadRegStr $0 HKCU "${CLASSES}\.${EXT}" ""
  StrCmp $0 "${CLASS}" 0 +2
    DeleteRegKey HKCU "${CLASSES}\.${EXT}"
  DeleteRegKey HKCU "${CLASSES}\${CLASS}"
!macroend

; Windows keeps the files of a running program: ゼンダリ started from the
; install folder is found by its programs that cannot be opened for writing,
; and the user is asked to close it first (retry) or to stop (cancel; the
; silent setup stops with status 2).
!macro DefineWaitUntilClosed UN
; "1" on the stack when the file on the stack is held by a running program.
Function ${UN}FileInUse
  Exch $0
  Push $1
  Push $2
  StrCpy $1 0
  IfFileExists $0 0 done
  ClearErrors
  FileOpen $2 $0 a
  IfErrors 0 close
  StrCpy $1 1
  Goto done
  close:
  FileClose $2
  done:
  StrCpy $0 $1
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function ${UN}WaitUntilClosed
  Push $0
  again:
  Push "$INSTDIR\zendaly.exe"
  Call ${UN}FileInUse
  Pop $0
  StrCmp $0 1 ask
  Push "$INSTDIR\zendaly-cli.exe"
  Call ${UN}FileInUse
  Pop $0
  StrCmp $0 1 ask
  Push "$INSTDIR\zendaly-calendar-pdf.exe"
  Call ${UN}FileInUse
  Pop $0
  StrCmp $0 1 ask closed
  ask:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PRODUCT} が実行中です。$\r$\n${PRODUCT} を終了してから [再試行] を押してください。" /SD IDCANCEL IDRETRY again
  SetErrorLevel 2
  Quit
  closed:
  Pop $0
FunctionEnd
!macroend
!insertmacro DefineWaitUntilClosed ""
!insertmacro DefineWaitUntilClosed "un."

Function un.onInit
  Call un.WaitUntilClosed
FunctionEnd

Section "${PRODUCT}" SecMain
  SectionIn RO
  SetShellVarContext current
  Call WaitUntilClosed
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zendaly.exe" "" "$INSTDIR\zendaly.exe" 0

  !insertmacro FileType "khl" "Zendaly.khl" "${PRODUCT} 設定ファイル" 2
  !insertmacro FileType "khg" "Zendaly.khg" "${PRODUCT} 設定ファイル (テキスト形式)" 3
  WriteRegStr HKCU "${CLASSES}\Applications\zendaly.exe" "FriendlyAppName" "${PRODUCT}"
  ; Explorer redraws the icons of the new types.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKCU "Software\${PRODUCT_KEY}" "InstallFolder" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Zendaly developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\zendaly.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.WaitUntilClosed
  ; Only what the installer put there: the folder may hold the user's files.
  !include "${UNINSTALL_LIST}"
  ; Never success with the program left: the entry and the uninstaller stay,
  ; so that it can be run again.
  IfFileExists "$INSTDIR\zendaly.exe" 0 removed
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} のファイルを削除できませんでした。$\r$\n${PRODUCT} を終了してから、もう一度アンインストールしてください。" /SD IDOK
    SetErrorLevel 2
    Abort
  removed:
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !insertmacro RemoveFileType "khl" "Zendaly.khl"
  !insertmacro RemoveFileType "khg" "Zendaly.khg"
  DeleteRegKey HKCU "${CLASSES}\Applications\zendaly.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegValue HKCU "Software\${PRODUCT_KEY}" "InstallFolder"
  DeleteRegKey /ifempty HKCU "Software\${PRODUCT_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
