; The Windows installer: puts the launcher into the folder where the simulations are.
;
; Built by cmake/WindowsInstaller.cmake with
;   makensis /DVERSION=1.0 /DVERSION_QUAD=1.0.0.0 /DSTAGE=<folder> /DHELP_URL=<url> /DICON=<ico>
;            /DOUTFILE=<exe> pomeral.nsi
; where STAGE holds the files listed under "The launcher's files" below, the finish page's
; picture wizard.bmp, and installer.nsh, which cmake/InstallerDefines.cmake writes: the SHA-256
; of every font and licence a release shipped (installer/font-hashes.txt) and the program
; files the launcher's menu lists.
;
; What it may touch: the launcher's own files (by name, below), its Start-menu shortcut and
; its uninstall entry. The simulations' programs and ZARN.INI are never written or removed.
; ZARN.TTF may already be there, shipped with the simulations: a font whose content is not
; one a release of this installer shipped is left as it is by install and uninstall alike, and
; so is a ZARN-LICENSE.txt that no release shipped.
;
; A running Pomeral stops install and uninstall before they change anything: Windows will not
; replace or remove a running program, and a half-done job would leave files that no entry
; names, or an entry without its files.
;
; Per user (HKCU, the user's Start menu, no administrator rights): the simulations keep their
; saved games in their own folder, so it is one the user can write, and a per-user entry in
; "Installed apps" is what such an install registers. The launcher itself writes nothing.
;
; One programs folder per user: a second folder is refused while the first still holds its
; uninstaller, since the one entry and shortcut could only ever name one of them.

; A 64-bit installer for the 64-bit program: it runs wherever the program can.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "${STAGE}/installer.nsh"

!define PRODUCT "Pomeral"
!define UNINSTALLER "Pomeral-uninstall.exe"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomeral"
!define SHORTCUT "$SMPROGRAMS\Pomeral.lnk"
; The launcher holds this mutex while it runs (one launcher per user session).
!define INSTANCE_MUTEX "Pomeral multi instance control"
!define RUNNING_TEXT "is running: close it and try again"

Name "${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; Installing again offers the folder of the last install.
InstallDir "$LOCALAPPDATA\Programs\Pomeral"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "Pomeral ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${STAGE}/wizard.bmp"
!define MUI_ABORTWARNING

!define MUI_DIRECTORYPAGE_TEXT_TOP "Pomeral starts the railway simulations that lie beside it. Choose the folder where the simulation programs are installed (the folder that holds their .EXE files and ZARN.INI).$\r$\n$\r$\nNo simulation program and no ZARN.INI is changed."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Simulations folder"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckProgramsFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\pomeral.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Pomeral"
!insertmacro MUI_PAGE_FINISH

!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmUninstall
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The launcher's files: always the launcher's, so written on every install and removed by
; the uninstaller.
!macro LauncherFiles Do
  !insertmacro ${Do} "pomeral.exe"
  !insertmacro ${Do} "zarn-tone.exe"
  !insertmacro ${Do} "zarn-state.exe"
  !insertmacro ${Do} "zarn-forms.exe"
!macroend
; The font and its licence: written and removed only where this installer owns them.
!macro FontFiles Do
  !insertmacro ${Do} "ZARN.TTF"
  !insertmacro ${Do} "ZARN-LICENSE.txt"
!macroend

!macro InstallFile Name
  File "${STAGE}\${Name}"
!macroend
!macro RemoveFile Name
  Delete "$INSTDIR\${Name}"
!macroend

; Warns (in the interactive install only) when the chosen folder holds none of the programs
; the launcher's menu lists: the launcher would find nothing to start there. "No" is the
; default, as the folder offered first is never where simulations live.
!macro CountProgram Name
  ${If} ${FileExists} "$INSTDIR\${Name}"
  ${AndIfNot} ${FileExists} "$INSTDIR\${Name}\*.*"
    IntOp $R2 $R2 + 1
  ${EndIf}
!macroend
Function CheckProgramsFolder
  Call RealFolderName
  Call RefuseOtherFolder
  ${If} $R9 = 1
    Abort
  ${EndIf}
  Call WaitUntilClosed
  ${If} $R9 = 1
    Abort
  ${EndIf}
  StrCpy $R2 0
  !insertmacro CataloguePrograms CountProgram
  ${If} $R2 = 0
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$INSTDIR holds no simulation program.$\r$\n$\r$\nPomeral must be installed in the same folder as the simulations. Install it here anyway?" /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

; $R9 := 1, after saying why, for a folder other than the one the entry names while that one
; still holds its uninstaller: the entry and the shortcut can name one folder only. A stale
; entry is taken over.
Function RefuseOtherFolder
  StrCpy $R9 0
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\${UNINSTALLER}"
    MessageBox MB_OK|MB_ICONSTOP "Pomeral is already installed in $0.$\r$\n$\r$\nIt can be installed in one folder only: uninstall it there first, or install it into that folder again." /SD IDOK
    StrCpy $R9 1
  ${EndIf}
FunctionEnd

; /D= as given. A folder below a plain file is no valid folder to the installer's own start,
; which then quietly takes the folder of the last install or the default one instead: the
; folder asked for is taken back here, so that the install goes there or fails.
Function .onInit
  System::Call 'kernel32::GetCommandLineW() w .r0'
  StrLen $1 $0
  StrCpy $2 0
  ${Do}
    IntOp $2 $2 + 1
    ${If} $2 > $1
      Return
    ${EndIf}
    StrCpy $3 $0 4 -$2
  ${LoopUntil} $3 S== " /D="
  IntOp $2 $2 - 4
  ${If} $2 = 0
    Return
  ${EndIf}
  StrCpy $INSTDIR $0 "" -$2
  ; Only a full path names one folder whatever the current folder is.
  StrCpy $3 $INSTDIR 2 1
  StrCpy $4 $INSTDIR 2
  ${If} $3 != ":\"
  ${AndIf} $4 != "\\"
    MessageBox MB_OK|MB_ICONSTOP "Pomeral cannot be installed in $INSTDIR: give the folder's full path, such as C:\Simulations." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; $INSTDIR := the folder's name as the file system has it (its real case, no trailing
; backslash), so the entry and the shortcut name it as Explorer shows it.
!macro RealFolderNameFunction Prefix
Function ${Prefix}RealFolderName
  ${Do}
    StrCpy $0 $INSTDIR 1 -1
    StrLen $1 $INSTDIR
    ${If} $0 != "\"
    ${OrIf} $1 <= 3
      ${Break}
    ${EndIf}
    StrCpy $INSTDIR $INSTDIR -1
  ${Loop}
  ; FILE_READ_ATTRIBUTES, share all, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS (a folder).
  System::Call 'kernel32::CreateFileW(w "$INSTDIR", i 0x80, i 7, p 0, i 3, i 0x02000000, p 0) p .r0'
  ${If} $0 = -1
    Return
  ${EndIf}
  System::Call 'kernel32::GetFinalPathNameByHandleW(p r0, w .r1, i ${NSIS_MAX_STRLEN}, i 0) i .r2'
  System::Call 'kernel32::CloseHandle(p r0)'
  ${If} $2 <= 0
  ${OrIf} $2 >= ${NSIS_MAX_STRLEN}
    Return
  ${EndIf}
  StrCpy $3 $1 8
  StrCpy $4 $1 4
  ${If} $3 == "\\?\UNC\"
    StrCpy $INSTDIR "\$1" "" 7
  ${ElseIf} $4 == "\\?\"
    StrCpy $INSTDIR $1 "" 4
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RealFolderNameFunction ""

; Stops the install before anything is written when the folder cannot be made or written,
; and takes away the folders it made for nothing.
Function RefuseUnwritableFolder
  ; $1 := the outermost folder of $INSTDIR that is not there yet, or "".
  StrCpy $1 ""
  StrCpy $2 $INSTDIR
  ${Do}
    ${If} ${FileExists} "$2\*.*"
    ${OrIf} ${FileExists} $2
      ${Break}
    ${EndIf}
    StrCpy $1 $2
    ${GetParent} $2 $2
  ${LoopUntil} $2 == ""
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\Pomeral-setup.tmp" w
  ${If} ${Errors}
    ${If} $1 != ""
      StrCpy $2 $INSTDIR
      ${Do}
        RMDir $2
        ${If} $2 == $1
          ${Break}
        ${EndIf}
        ${GetParent} $2 $2
      ${LoopUntil} $2 == ""
    ${EndIf}
    MessageBox MB_OK|MB_ICONSTOP "Pomeral cannot be installed in $INSTDIR: the folder cannot be written.$\r$\n$\r$\nChoose a folder you can write to." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  FileClose $0
  Delete "$INSTDIR\Pomeral-setup.tmp"
FunctionEnd

; $R8 := what of Pomeral runs, or "": "Pomeral" while a launcher runs (it holds its mutex),
; else the first of the launcher's files in $INSTDIR that Windows will not let be written
; because it is running (a command, say).
!macro CheckInUse Name
  ${If} $R8 == ""
  ${AndIf} ${FileExists} "$INSTDIR\${Name}"
    ; GENERIC_WRITE, share all, OPEN_EXISTING: refused with a sharing violation (32) while the
    ; program runs; the file is not changed.
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\${Name}", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 = -1
      ${If} $1 = 32
        StrCpy $R8 "${Name}"
      ${EndIf}
    ${Else}
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
  ${EndIf}
!macroend
!macro FindRunningFunction Prefix
Function ${Prefix}FindRunning
  Push $0
  Push $1
  StrCpy $R8 ""
  ; SYNCHRONIZE
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .r0'
  ${If} $0 <> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $R8 "${PRODUCT}"
  ${EndIf}
  !insertmacro LauncherFiles CheckInUse
  Pop $1
  Pop $0
FunctionEnd

; $R9 := 1 when Pomeral still runs and the user gave up (Cancel; always when silent), else 0
; once nothing runs.
Function ${Prefix}WaitUntilClosed
  StrCpy $R9 0
  ${Do}
    Call ${Prefix}FindRunning
    ${If} $R8 == ""
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$R8 ${RUNNING_TEXT}" /SD IDCANCEL IDRETRY retry
    StrCpy $R9 1
    Return
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro FindRunningFunction ""
!insertmacro FindRunningFunction "un."

Function un.ConfirmUninstall
  Call un.WaitUntilClosed
  ${If} $R9 = 1
    Abort
  ${EndIf}
FunctionEnd

; $R1 := the SHA-256 of the file named on the stack, in hex, or "" when it cannot be read.
!macro FileSha256Function Prefix
Function ${Prefix}FileSha256
  Exch $R0
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $R1 ""
  ; GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING; PROV_RSA_AES, CRYPT_VERIFYCONTEXT; CALG_SHA_256.
  System::Call 'kernel32::CreateFileW(w R0, i 0x80000000, i 1, p 0, i 3, i 0, p 0) p .r0'
  System::Call 'advapi32::CryptAcquireContextW(*p .r1, p 0, p 0, i 24, i 0xF0000000) i .r2'
  System::Call 'advapi32::CryptCreateHash(p r1, i 0x800C, p 0, i 0, *p .r3) i .r2'
  System::Alloc 65536
  Pop $4
  ${DoWhile} $2 <> 0
    System::Call 'kernel32::ReadFile(p r0, p r4, i 65536, *i .r5, p 0) i .r2'
    ${If} $2 <> 0
      ${If} $5 = 0
        ${Break}
      ${EndIf}
      System::Call 'advapi32::CryptHashData(p r3, p r4, i r5, i 0) i .r2'
    ${EndIf}
  ${Loop}
  ${If} $2 <> 0
    System::Call 'advapi32::CryptGetHashParam(p r3, i 2, p r4, *i 32, i 0) i .r2'
  ${EndIf}
  ${If} $2 <> 0
    ${For} $5 0 31
      System::Int64Op $4 + $5
      Pop $6
      System::Call '*$6(&i1 .r6)'
      IntOp $6 $6 & 0xFF
      IntFmt $6 "%02x" $6
      StrCpy $R1 "$R1$6"
    ${Next}
  ${EndIf}
  System::Free $4
  System::Call 'advapi32::CryptDestroyHash(p r3)'
  System::Call 'advapi32::CryptReleaseContext(p r1, i 0)'
  System::Call 'kernel32::CloseHandle(p r0)'
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  Pop $R0
FunctionEnd
!macroend
!insertmacro FileSha256Function ""
!insertmacro FileSha256Function "un."

; $R0 := 1 when the file named on the stack is this installer's to write or remove: there is
; none, or its content is one that a release shipped (Kind: Font or Licence), whoever put it
; there.
!macro OwnedHash Hash
  ${If} $R1 == "${Hash}"
    StrCpy $R0 1
  ${EndIf}
!macroend
!macro OwnsFileFunction Prefix Kind
Function ${Prefix}Owns${Kind}
  Exch $0
  StrCpy $R0 1
  ${If} ${FileExists} $0
    Push $0
    Call ${Prefix}FileSha256
    StrCpy $R0 0
    !insertmacro ${Kind}Hashes OwnedHash
  ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro OwnsFileFunction "" Font
!insertmacro OwnsFileFunction "un." Font
!insertmacro OwnsFileFunction "un." Licence

; $R0 := the size in KiB of the files named by a macro, as "Installed apps" shows it.
!macro AddSize Name
  ${If} ${FileExists} "$INSTDIR\${Name}"
    FileOpen $0 "$INSTDIR\${Name}" r
    FileSeek $0 0 END $1
    FileClose $0
    IntOp $R0 $R0 + $1
  ${EndIf}
!macroend

Section "Pomeral"
  Call RealFolderName
  Call RefuseOtherFolder
  ${If} $R9 = 1
    SetErrorLevel 2
    Abort
  ${EndIf}
  ; Before anything is written, the uninstaller included.
  Call WaitUntilClosed
  ${If} $R9 = 1
    DetailPrint "$R8 ${RUNNING_TEXT}"
    SetErrorLevel 2
    Abort
  ${EndIf}
  Call RefuseUnwritableFolder
  Call RealFolderName
  SetOutPath "$INSTDIR"
  SetOverwrite on
  Push "$INSTDIR\ZARN.TTF"
  Call OwnsFont
  ClearErrors
  !insertmacro LauncherFiles InstallFile
  ; The licence goes with the font it belongs to.
  ${If} $R0 == 1
    !insertmacro FontFiles InstallFile
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Pomeral could not write all its files to $INSTDIR." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  ; The shortcut starts the launcher in its own folder ($OUTDIR), as the simulations expect.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\pomeral.exe" "" "$INSTDIR\pomeral.exe" 0

  StrCpy $R0 0
  !insertmacro LauncherFiles AddSize
  !insertmacro FontFiles AddSize
  !insertmacro AddSize "${UNINSTALLER}"
  IntOp $R0 $R0 + 1023
  IntOp $R0 $R0 / 1024
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\pomeral.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKCU "${UNINST_KEY}" "HelpLink" "${HELP_URL}"
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" $R0
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ; Written by earlier versions; ownership is now read from the font itself.
  DeleteRegValue HKCU "${UNINST_KEY}" "OwnsFont"
SectionEnd

; $R7 := 1 when a file named by a macro is still in $INSTDIR.
!macro CheckRemoved Name
  ${If} ${FileExists} "$INSTDIR\${Name}"
    StrCpy $R7 1
  ${EndIf}
!macroend

; Run in place (_?=folder), as the documented silent line does, the uninstaller cannot remove
; itself: that line removes it afterwards, and the folder if nothing else is left. The entry,
; the shortcut and the uninstaller stay while any file of the launcher's does, so that the
; uninstall can be run again.
Section "Uninstall"
  Call un.WaitUntilClosed
  ${If} $R9 = 1
    DetailPrint "$R8 ${RUNNING_TEXT}"
    SetErrorLevel 2
    Abort
  ${EndIf}
  ReadRegStr $0 HKCU "${UNINST_KEY}" "InstallLocation"
  Push "$INSTDIR\ZARN.TTF"
  Call un.OwnsFont
  StrCpy $R3 $R0
  Push "$INSTDIR\ZARN-LICENSE.txt"
  Call un.OwnsLicence
  !insertmacro LauncherFiles RemoveFile
  ${If} $R3 == 1
    !insertmacro RemoveFile "ZARN.TTF"
  ${EndIf}
  ; The licence belongs to a font a release shipped: it goes when that font has gone, or when
  ; the simulations have replaced the font with their own.
  ${If} $R0 == 1
    !insertmacro RemoveFile "ZARN-LICENSE.txt"
  ${EndIf}
  StrCpy $R7 0
  !insertmacro LauncherFiles CheckRemoved
  ${If} $R3 == 1
    !insertmacro CheckRemoved "ZARN.TTF"
  ${EndIf}
  ${If} $R7 == 1
    MessageBox MB_OK|MB_ICONSTOP "Pomeral could not remove all its files from $INSTDIR: close any of its programs and uninstall it again." /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when it is empty: the simulations and ZARN.INI stay.
  RMDir "$INSTDIR"
  ; An uninstaller left in a folder installed earlier leaves the later install's shortcut
  ; and entry alone.
  ${If} $0 == $INSTDIR
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINST_KEY}"
  ${EndIf}
SectionEnd
