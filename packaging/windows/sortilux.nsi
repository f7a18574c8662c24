; The Windows installer of Sortilux, made by scripts/windows with Debian's NSIS.
; Per user, without administrator rights: the program goes to
; %LOCALAPPDATA%\Programs\Sortilux (bin\ and share\sortilux\dati), with a Start-menu
; entry, an optional desktop icon, and an uninstaller listed among the installed apps.
; The uninstaller removes exactly the files it installed; the player's archive in
; %APPDATA% is the player's and stays.
;
; Defines (makensis -D): VERSION, SIZE_KB, OUTFILE, FILES (the folder holding
; install.nsh and uninstall.nsh), ARCHIVE (the bundled archive), ICON.
Unicode true
; A 64-bit installer for the 64-bit program (and for a Wine without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Sortilux"
!define PUBLISHER "Sortilux"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sortilux"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Sortilux"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1040 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1040 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${PRODUCT}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\bin\sortilux.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

Section "Sortilux (necessario)" SecProgram
  SectionIn RO
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !include "${FILES}/install.nsh"
  CreateDirectory "$INSTDIR\share\sortilux\dati"
  File "/oname=$INSTDIR\share\sortilux\dati\estraz05" "${ARCHIVE}"
  WriteUninstaller "$INSTDIR\disinstalla.exe"

  CreateDirectory "$SMPROGRAMS\Sortilux"
  CreateShortcut "$SMPROGRAMS\Sortilux\Sortilux.lnk" "$INSTDIR\bin\sortilux.exe" "" "$INSTDIR\bin\sortilux.exe" 0
  CreateShortcut "$SMPROGRAMS\Sortilux\Disinstalla Sortilux.lnk" "$INSTDIR\disinstalla.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\sortilux.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\disinstalla.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\disinstalla.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Icona sul desktop" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\Sortilux.lnk" "$INSTDIR\bin\sortilux.exe" "" "$INSTDIR\bin\sortilux.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Il programma, lo strumento a riga di comando e l'archivio delle estrazioni."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "Un collegamento a Sortilux sul desktop."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  SetShellVarContext current
  Delete "$DESKTOP\Sortilux.lnk"
  Delete "$SMPROGRAMS\Sortilux\Sortilux.lnk"
  Delete "$SMPROGRAMS\Sortilux\Disinstalla Sortilux.lnk"
  RMDir "$SMPROGRAMS\Sortilux"
  !include "${FILES}/uninstall.nsh"
  RMDir "$INSTDIR\bin"
  Delete "$INSTDIR\share\sortilux\dati\estraz05"
  RMDir "$INSTDIR\share\sortilux\dati"
  RMDir "$INSTDIR\share\sortilux"
  RMDir "$INSTDIR\share"
  Delete "$INSTDIR\disinstalla.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
