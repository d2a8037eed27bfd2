c:
cd c:\mymod\cgame
mkdir vm
cd vm
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\bg_misc.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\bg_pmove.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\bg_slidemove.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\bg_lib.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\q_math.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\game\q_shared.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\cgame\cg_main.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\cgame\cg_draw.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\lcc.exe -DQ3_VM -S -Wf-target=bytecode -Wf-g -Ic:\mymod\cgame -Ic:\mymod\game -Ic:\mymod\ui c:\mymod\cgame\cg_view.c
@if errorlevel 1 goto quit
c:\quake3\bin_nt\q3asm.exe -f ..\cgame
cd ..

