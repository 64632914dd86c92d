; The Windows installer: the window and the command-line checker, 64-bit on a 64-bit Windows and
; 32-bit elsewhere, Start-menu entries for the window and for the uninstaller, for the current
; user or for everyone, in Dutch. Made by scripts/make-windows-installer.sh with
;   makensis -DX64_FOLDER=... -DX86_FOLDER=... -DICON=... -DOUTFILE=... Zarvelingtop.nsi
; where each folder holds zarvelingtop.exe and zarvelingtop-cli.exe of its build.
; Silent: /S, with /CurrentUser or /AllUsers; the uninstaller takes /S too.

Unicode true
SetCompressor /SOLID lzma

!define NAME "Zarvelingtop"
!define VERSION "1.00"
!define PUBLISHER "Drovanta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${PUBLISHER}"
VIProductVersion "1.0.0.0"
VIAddVersionKey /LANG=1043 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1043 "ProductVersion" "1.0.0.0"
VIAddVersionKey /LANG=1043 "FileVersion" "1.0.0.0"
VIAddVersionKey /LANG=1043 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1043 "FileDescription" "Installatie van ${NAME} ${VERSION}"
VIAddVersionKey /LANG=1043 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zarvelingtop.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Dutch"

Function .onInit
    ; Before the install mode sets the folder: the 64-bit one on a 64-bit Windows.
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    ${If} ${RunningX64}
        SetRegView 64
    ${EndIf}
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${NAME}"
    SetOutPath "$INSTDIR"
    ${If} ${RunningX64}
        File "${X64_FOLDER}\zarvelingtop.exe"
        File "${X64_FOLDER}\zarvelingtop-cli.exe"
    ${Else}
        File "${X86_FOLDER}\zarvelingtop.exe"
        File "${X86_FOLDER}\zarvelingtop-cli.exe"
    ${EndIf}
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${NAME}"
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\zarvelingtop.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME} verwijderen.lnk" "$INSTDIR\uninstall.exe"

    ; SHCTX is HKCU or HKLM, as the install mode chose.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zarvelingtop.exe"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\zarvelingtop.exe"
    Delete "$INSTDIR\zarvelingtop-cli.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${NAME}\${NAME} verwijderen.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The program's own record of this user; the maker's record is shared with the maker's other
    ; programs and stays.
    DeleteRegKey HKCU "Software\Drovanta\${NAME}"
SectionEnd
