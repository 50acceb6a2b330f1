# make run: install what is missing, build the game alone, play. make test: install,
# build everything (the tests, the benchmarks), then run every test.
JOBS := $(shell nproc 2>/dev/null || echo 4)
BUILD := build
SAN_BUILD := build-sanitize
FUZZ_BUILD := build-fuzz
# Seconds each fuzz target runs for.
FUZZ_SECONDS ?= 300
# ON turns warnings in the project's own code into errors (CI sets it). Off by
# default, so that a newer compiler's new warning never stops a player's build.
WERROR ?= OFF

.PHONY: deps configure game build run test test-sanitize bench fuzz contact-sheet clean

deps:
	@bash tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUORVANE_WERROR=$(WERROR) >/dev/null

# The program and the pictures and sounds it embeds, nothing else.
game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvane

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: game
	@./$(BUILD)/quorvane

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_SANITIZE=ON \
		-DQUORVANE_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] && "$$b"; done

# The loaders' fuzz targets, each run for FUZZ_SECONDS from the corpus in fuzz/corpus;
# what they find goes to $(FUZZ_BUILD)/found, the corpus in the repository stays.
fuzz:
	@bash tools/install-deps fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANE_FUZZ=ON \
		-DQUORVANE_WERROR=$(WERROR) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target save_fuzz settings_fuzz
	@for t in save settings; do \
		mkdir -p $(FUZZ_BUILD)/found/$$t $(FUZZ_BUILD)/crashes; \
		ASAN_OPTIONS=detect_leaks=0 $(FUZZ_BUILD)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) \
			-timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/crashes/$$t- \
			$(FUZZ_BUILD)/found/$$t fuzz/corpus/$$t || exit 1; \
	done

contact-sheet: build
	@cmake --build $(BUILD) --target contact-sheet

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
